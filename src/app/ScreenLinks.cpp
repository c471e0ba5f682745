/*
 * Turns a Screen value into its linked type, then compares it with the current scene or passes it
 * to the scene manager.
 */
#include "app/ScreenLinks.h"

#include "ui/PageScene.h"
#include "ui/QuorSceneManager.h"

namespace Quor {

namespace {
Core::Scene::QuorSceneManager& Scenes() { return Core::Scene::QuorSceneManager::Instance(); }
} // namespace

ScreenLinks& ScreenLinks::hooks() {
    // Created on the first call, so entries can be linked however early that happens.
    static ScreenLinks table;
    return table;
}

bool ScreenLinks::IsCurrentPage(Screen screen) {
    auto type = TypeOf(screen);
    return type && type->IsKindOf(Scenes().currentScene());
}

bool ScreenLinks::ChangeScene(Screen screen, SceneParamPtr param) {
    auto type = TypeOf(screen);
    // Without a type the scene manager is not called and the parameter is dropped.
    if (!type) return false;
    Scenes().ChangeScene(*type, std::move(param));
    return true;
}

bool ScreenLinks::OpenPopup(Screen screen, SceneParamPtr param) {
    auto type = TypeOf(screen);
    if (!type) return false;
    Scenes().OpenPopup(*type, std::move(param), false, true);
    return true;
}

} // namespace Quor
