/*
 * Sets up the process-wide services on one root node and runs the start-up task behind the title
 * page. OnCreate adds the components, keeps handles to the ones other code asks for, and lets
 * AppAssembly link the app. InitData then runs CoInitData, which works through its steps strictly
 * in turn and moves the status to Initialized at the end. Apart from that, low-memory events lead
 * to CleanAssets, at a limited rate.
 */
#include "root/SystemManager.h"

#include "app/GyroManager.h"
#include "app/ProcessDeepLink.h"
#include "app/QuorNotificationServices.h"
#include "app/StartService.h"
#include "app/TutorialManager.h"
#include "card/canvas/NameCardCapturing.h"
#include "card/canvas/NameCardObjectSlots.h"
#include "card/model/CanvasManager.h"
#include "card/model/NameCardCache.h"
#include "core/AsyncOperationRunner.h"
#include "core/MonoUpdate.h"
#include "core/TemporaryFileManager.h"
#include "engine/device/ApplicationEvents.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "root/AppAssembly.h"
#include "ui/BackKeyManager.h"
#include "ui/ButtonManager.h"
#include "ui/QuorFont.h"
#include "ui/QuorTileSprite.h"
#include "ui/ShieldManager.h"
#include "ui/TapEffect.h"

namespace Quor {

namespace {
constexpr float ShieldFade = 0.2f;
}

void SystemManager::OnCreate() {
    SceneSingleton::OnCreate();
    // Only a node without a parent is made persistent here; a nested one depends on its parent's
    // lifetime.
    if (node().parent() == nullptr) node().PersistForProcess();

    auto& buttons = node().GetOrAddComponent<ButtonManager>();
    buttons.Initialize();
    _buttonManager = Engine::Handle<ButtonManager>(&buttons);
    node().GetOrAddComponent<ProcessDeepLink>();
    _status = Status::NotInitialized;
    node().GetOrAddComponent<Core::MonoUpdate>();
    node().GetOrAddComponent<BackKeyManager>();
    node().GetOrAddComponent<GyroManager>();

    // The notification facade starts the push SDK at once; its object's name is where the
    // platform sends notification payloads.
    auto& notifications = Engine::Node::Create(Notification::QuorNotificationServices::ObjectName, &node());
    auto& facade = notifications.AddComponent<Notification::QuorNotificationServices>();
    _notificationServices = Engine::Handle<Notification::QuorNotificationServices>(&facade);
    facade.ClearApplicationOpenInfo();

    if (auto* tap = node().GetComponent<TapEffect>()) {
        // Off and on again: its hooks put it back on the dispatcher added above.
        _tapEffect = Engine::Handle<TapEffect>(tap);
        tap->enabled(false);
        tap->enabled(true);
    }
    NameCardCapturing* capturing = NameCardCapturing::Find(node());
    // A capture object already among the node's children is reused; otherwise one is built from
    // the template, so the handle is set either way.
    _capturing = capturing ? capturing : &NameCardCapturing::BuildTemplate(node());
    _lowMemory = Engine::Device::ApplicationEvents::onLowMemory().Subscribe([this] { OnLowMemory(); });

    // Comes last, so the components and handles above already exist when the app is linked.
    AppAssembly::Install();
}

Notification::QuorNotificationServices* SystemManager::notificationServices() const {
    return _notificationServices.get();
}

// Callers during a run share its operation. Once that is done, whether it succeeded or faulted,
// the next call starts the whole task again, which is how a failed start-up is retried.
std::shared_ptr<AsyncOperation<>> SystemManager::InitData() {
    if (isInitializing()) return _initialization;
    _status = Status::Initializing;
    _initialization = AsyncOperationRunner::Run(CoInitData());
    return _initialization;
}

void SystemManager::Reset() { StartService::Reset(); }

Engine::Routine SystemManager::CoFillEmptyLocalCanvasSlots() {
    // The nine local slots always exist on disk; the files are written at once.
    NameCardObjectSlots::AddEmptyLocalSaveData();
    co_return;
}

Engine::Routine SystemManager::CoInitData() {
    // The object may go away during the waits below, so the final status is written through a
    // handle that is checked first.
    Engine::Handle<SystemManager> self(this);
    co_yield CoFillEmptyLocalCanvasSlots();
    // The flag is shared with the callback, which may fire after this routine has ended. If it
    // fires at once, the wait below finds the flag already true.
    auto slotsFilled = std::make_shared<bool>(false);
    CanvasManager::AddEmptyDownloadCanvasIfNeed([slotsFilled] { *slotsFilled = true; });
    // A plain pointer: g++ 12 destroys captured shared_ptrs of a co_yield temporary twice.
    const bool* filled = slotsFilled.get();
    co_yield Engine::WaitUntil{[filled] { return *filled; }};
    co_yield StartService::CoStartService();

    // The shield covers only the temporary-file clean-up; the callback takes it down before it
    // releases the wait.
    ShieldManager::ShowLoading({}, ShieldFade);
    auto cleaned = std::make_shared<bool>(false);
    TemporaryFileManager::CleanIfNecessary([cleaned] {
        ShieldManager::HideLoading(ShieldFade);
        *cleaned = true;
    });
    // A plain pointer: g++ 12 destroys captured shared_ptrs of a co_yield temporary twice.
    const bool* finished = cleaned.get();
    co_yield Engine::WaitUntil{[finished] { return *finished; }};

    co_yield TutorialManager::Instance().CoInit();
    // Reached only when each step before it went through; a step that throws leaves the status at
    // Initializing.
    if (auto* manager = self.get()) manager->_status = Status::Initialized;
}

void SystemManager::CleanAssets() {
    QuorFont::instance().ClearCache();
    QuorTileSprite::instance().ClearCache();
    NameCardCache::RemoveUnuseAssets();
    StartService::Reset();
}

// The time moves on only when a clean-up runs, so ignored events don't extend the pause. With the
// start value 0, an event at 45 s is dropped, one at 70 s cleans, one at 129 s is dropped (59 <
// 60) and one at 130 s cleans again.
void SystemManager::OnLowMemory() {
    const double now = Engine::Runtime::Current().time().realtimeSinceStartup();
    if (now - _lastLowMemoryTime < LowMemoryInterval) return;
    _lastLowMemoryTime = now;
    CleanAssets();
}

ButtonManager* SystemManager::buttonManager() const { return _buttonManager.get(); }

TapEffect* SystemManager::tapEffect() const { return _tapEffect.get(); }

NameCardCapturing* SystemManager::capturing() const { return _capturing.get(); }

} // namespace Quor
