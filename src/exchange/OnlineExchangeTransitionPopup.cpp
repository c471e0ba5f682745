#include "exchange/OnlineExchangeTransitionPopup.h"

#include "ui/QuorSceneManager.h"

void OnlineExchangeTransitionPopup::Open(std::string title, std::string imageName, bool closeable) {
    auto param = std::make_shared<SceneParam>();
    param->title = std::move(title);
    param->imageName = std::move(imageName);
    param->closeable = closeable;
    sceneManager().OpenPopup<OnlineExchangeTransitionPopup>(param, false, true);
}

void OnlineExchangeTransitionPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PlaceholderPopup::InitWithParameter(sceneParam);
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) _closeable = param->closeable;
}

std::string OnlineExchangeTransitionPopup::DescribeParameter(const SceneParamPtr& sceneParam) const {
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!param) return "";
    return "title: " + param->title + "\n" + "imageName: " + param->imageName + "\n" +
           "closeable: " + std::string(param->closeable ? "true" : "false");
}
