#include "exchange/OnlineExchangeResiveScene.h"

std::string OnlineExchangeResiveScene::DescribeParameter(const SceneParamPtr& sceneParam) const {
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!param) return "";
    return "isCameHome: " + std::string(param->isCameHome ? "true" : "false");
}
