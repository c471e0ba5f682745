#include "app/LaunchScene.h"

#include "ui/QuorSceneManager.h"

void LaunchScene::Init() {
    PageScene::Init();
    if (!_isSceneFirstLoaded) return;
    if (auto next = ScreenType::Find(NextScene)) sceneManager().JumpToScene(*next);
}
