#pragma once
// SystemManager: the root scene singleton of the app's first scene, alive until the app ends. Its
// creation adds the process-wide components to its own node (the button registry, the deep-link
// receiver, the per-frame dispatcher, the back-key manager, the gyroscope service, the
// notification facade on a child; the tap effect of the node is restarted), then has the composition root (AppAssembly)
// link every lower layer to the app and register every screen. It holds the start-up status and drives the start-up
// task the title page waits for, one run at a time.

#include "app/SystemStatus.h"
#include "core/AsyncOperation.h"
#include "core/SceneSingleton.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string_view>

namespace Quor {

class ButtonManager;
class NameCardCapturing;
namespace Notification {
class QuorNotificationServices;
}
class TapEffect;

class SystemManager : public Core::SceneSingleton<SystemManager> {
public:
    static constexpr std::string_view FullName = "Quor.SystemManager";
    // Low-memory events closer than this (real seconds) to the last clean-up, or to the process
    // start, are ignored.
    static constexpr double LowMemoryInterval = 60.0;

    using Status = SystemStatus;

    Status status() const { return _status; }
    bool NeedsInitialize() const { return _status == Status::NotInitialized; }
    // Starts the start-up task (Initializing; Initialized when it succeeds). A failed task
    // leaves Initializing and faults the operation. While a task runs, its operation is
    // answered and nothing new starts.
    std::shared_ptr<AsyncOperation<>> InitData();
    // A start-up task is running now.
    bool isInitializing() const { return _initialization && !_initialization->isDone(); }
    // The material registries drop their decoded images (the title page's restart).
    void Reset();

    // Drops the font and tile caches, the card images and canvases no screen shows, and the
    // material registries' decoded images.
    static void CleanAssets();
    // The platform's low-memory event; the root listens to it from its creation on.
    void OnLowMemory();

    ButtonManager* buttonManager() const;
    // The notification facade on the child "QuorNotificationServices".
    Notification::QuorNotificationServices* notificationServices() const;
    // The tap effect found on this node at creation; every page shows or hides it.
    TapEffect* tapEffect() const;
    // The off-screen card capture object among this node's children.
    NameCardCapturing* capturing() const;

protected:
    void OnCreate() override;

private:
    Engine::Routine CoInitData();
    // The empty local canvas slots.
    Engine::Routine CoFillEmptyLocalCanvasSlots();

    Status _status = Status::NotInitialized;
    std::shared_ptr<AsyncOperation<>> _initialization;
    Engine::Handle<ButtonManager> _buttonManager;
    Engine::Handle<TapEffect> _tapEffect;
    Engine::Handle<NameCardCapturing> _capturing;
    Engine::Handle<Notification::QuorNotificationServices> _notificationServices;
    double _lastLowMemoryTime = 0;
    Engine::Subscription _lowMemory;
};

} // namespace Quor
