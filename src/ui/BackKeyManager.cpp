/*
 * Polls for Escape on each group update and, once the throttle, the manager and any running
 * tutorial let the press through, routes it to the topmost screen.
 */
#include "ui/BackKeyManager.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Input.h"
#include "ui/PageScene.h"
#include "ui/PopupScene.h"
#include "ui/QuorSceneManager.h"
#include "ui/UiHooks.h"

using Quor::ScreenType;
using Quor::Core::Scene::QuorSceneManager;

void BackKeyManager::GroupUpdate() {
    const float now = static_cast<float>(Engine::Runtime::Current().time().realtimeSinceStartup());
    if (!(now > _nextProcessAvalibleAt) || !Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
    // Set before the checks below, so even a press they drop starts the wait: one at 10.0 s blocks
    // others until after 10.6 s.
    _nextProcessAvalibleAt = now + interval;

    auto& manager = QuorSceneManager::Instance();
    if (!manager.isAvalible()) return;
    if (Quor::UiHooks::hooks().isTutorial()) {
        const auto title = Quor::UiHooks::hooks().titleScene();
        if (!title || !title->IsKindOf(manager.currentScene())) return;
    }
    if (auto* popup = manager.currentPopup()) {
        popup->OnPressAndroidBackKey();
    } else if (auto* window = manager.currentWindow()) {
        window->OnPressAndroidBackKey();
    } else if (auto* page = manager.currentScene()) {
        page->OnPressAndroidBackKey();
    }
}
