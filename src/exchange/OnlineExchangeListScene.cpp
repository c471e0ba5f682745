#include "exchange/OnlineExchangeListScene.h"

std::string OnlineExchangeListScene::DescribeParameter(const SceneParamPtr& sceneParam) const {
    auto param = std::dynamic_pointer_cast<Param>(sceneParam);
    if (!param) return "";
    return "isShowFilterPopup: " + std::string(param->isShowFilterPopup ? "true" : "false");
}
