/*
 * Prepares attribution and the white background on the page's first load, then jumps to the page
 * named by NextScene; a name that ScreenType::Find doesn't know leaves this page showing.
 */
#include "app/LaunchScene.h"

#include "app/AttributionManager.h"
#include "app/BackgroundManager.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;
using Quor::ScreenType;

void LaunchScene::Init() {
    PageScene::Init();
    if (!_isSceneFirstLoaded) return;
    Quor::AttributionManager::Instance().Init();
    BackgroundManager::Instance().ShowWhiteBg();
    if (auto next = ScreenType::Find(NextScene)) sceneManager().JumpToScene(*next);
}

void LaunchScene::BuildTemplate(Engine::Node& root) {
    ScreenTemplates::PageLayout(root);
    root.AddComponent<LaunchScene>();
}
