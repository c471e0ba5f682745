/*
 * Builds the process-wide services on one node and frees reloadable caches when memory runs low.
 * OnCreate adds the services before anything asks for them and subscribes to the low-memory event
 * last. OnLowMemory limits how often CleanAssets runs. The getters resolve handles, so callers
 * must expect null.
 */
#include "app/SystemManager.h"

#include "app/TutorialManager.h"
#include "core/MonoUpdate.h"
#include "engine/device/ApplicationEvents.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "ui/BackKeyManager.h"
#include "ui/ButtonManager.h"
#include "ui/QuorFont.h"
#include "ui/QuorTileSprite.h"
#include "ui/ScreenServices.h"
#include "ui/TapEffect.h"

namespace Quor {

void SystemManager::OnCreate() {
    SceneSingleton::OnCreate();
    if (node().parent() == nullptr) node().PersistForProcess();
    node().GetOrAddComponent<Core::MonoUpdate>();
    node().GetOrAddComponent<BackKeyManager>();

    auto& buttons = node().GetOrAddComponent<ButtonManager>();
    buttons.Initialize();
    _buttonManager = Engine::Handle<ButtonManager>(&buttons);

    // Buttons ask the tutorial state from their first tap on.
    TutorialManager::Instance();
    Core::Scene::ScreenServices::InstallToolkit();

    if (auto* tap = node().GetComponent<TapEffect>()) {
        _tapEffect = Engine::Handle<TapEffect>(tap);
        tap->enabled(false);
        tap->enabled(true);
    }
    // The callback holds a raw this, so the subscription is kept in a member and must not outlive
    // the object.
    _lowMemory = Engine::Device::ApplicationEvents::onLowMemory().Subscribe([this] { OnLowMemory(); });
}

void SystemManager::OnLowMemory() {
    const double now = Engine::Runtime::Current().time().realtimeSinceStartup();
    // The last time starts at 0: an event at 30 s is dropped, one at 70 s cleans, and the next
    // counts from 130 s.
    if (now - _lastLowMemoryTime < LowMemoryInterval) return;
    _lastLowMemoryTime = now;
    CleanAssets();
}

void SystemManager::CleanAssets() {
    QuorFont::instance().ClearCache();
    QuorTileSprite::instance().ClearCache();
}

ButtonManager* SystemManager::buttonManager() const { return _buttonManager.get(); }

TapEffect* SystemManager::tapEffect() const { return _tapEffect.get(); }

} // namespace Quor
