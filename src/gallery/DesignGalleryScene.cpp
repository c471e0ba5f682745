#include "gallery/DesignGalleryScene.h"

#include "ui/QuorSceneManager.h"

void DesignGalleryScene::OpenWithUserId(std::int64_t userId) {
    auto param = std::make_shared<SceneParam>();
    param->userId = userId;
    Quor::Core::Scene::QuorSceneManager::Instance().ChangeScene<DesignGalleryScene>(param);
}

std::string DesignGalleryScene::DescribeParameter(const SceneParamPtr& sceneParam) const {
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    return param ? "userId=" + std::to_string(param->userId) : std::string();
}
