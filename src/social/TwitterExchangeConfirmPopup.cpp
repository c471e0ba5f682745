#include "social/TwitterExchangeConfirmPopup.h"

std::string TwitterExchangeConfirmPopup::DescribeParameter(const SceneParamPtr& sceneParam) const {
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!param) return "";
    return "userId: " + std::to_string(param->userId);
}
