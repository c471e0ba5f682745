/*
 * Runs page changes, windows and popups as coroutines that load screens under one canvas root.
 * Each kind has its own guard: _changingSceneType for pages, _isOpenningWindow for windows and
 * _isPopupBusy for popups. All three load through CoLoadScreen, while windows and popups share
 * _windowList, in which an entry stays until its object is really gone. Because objects can vanish
 * during any wait, the coroutines hold handles and look them up again after a yield. Waits on
 * screen hooks end at hookTimeLimit, so a hook that does not call back cannot block the manager
 * for good.
 */
#include "ui/QuorSceneManager.h"

#include "core/QuorDefines.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/TemplateRegistry.h"
#include "ui/EventSystemManager.h"
#include "ui/PageScene.h"
#include "ui/PopupScene.h"
#include "ui/ShieldManager.h"
#include "ui/UiHooks.h"
#include "ui/WindowScene.h"

#include <algorithm>
#include <exception>

namespace Quor::Core::Scene {

namespace {

constexpr float ShieldFade = 0.2f;

double Now() { return Engine::Runtime::Current().time().realtimeSinceStartup(); }

// Runs a screen hook; a throwing hook is reported and counts as failed.
template <class Fn>
bool Guarded(Fn&& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        if (auto* runtime = Engine::Runtime::TryCurrent()) runtime->ReportUnhandled(std::current_exception());
        return false;
    }
}

// Runs its action when the coroutine frame holding it goes without reaching its end (the task
// was stopped), so flags and input never stay as a half-done step left them.
struct ScopeExit {
    // Also runs on a normal end or co_return unless it was set to nullptr first; some coroutines
    // below rely on that, others clear it and tidy up by hand.
    std::function<void()> action;
    ~ScopeExit() {
        if (action) action();
    }
};

// What an asynchronous template load delivers.
struct LoadState {
    // Tells a load that ended without a node (done, root empty) from one still running.
    bool done = false;
    Engine::Handle<Engine::Node> root;
};

// The callback shares ownership of the state, so it can still write to it after the waiting
// coroutine is gone.
std::shared_ptr<LoadState> LoadTemplate(const std::string& name, Engine::Node& parent) {
    auto state = std::make_shared<LoadState>();
    Engine::TemplateRegistry::InstantiateAsync(name, Engine::Handle<Engine::Node>(&parent), [state](Engine::Node* n) {
        state->done = true;
        state->root.Reset(n);
    });
    return state;
}

void SetSortingOrder(Engine::Node& root, int order) {
    if (auto* canvas = root.GetComponentInChildren<Engine::Canvas>(false)) canvas->sortingOrder(order);
}

// A window whose object was destroyed lives on until the end of the frame: it is closed, and no
// lookup finds it any more (a page that starts meanwhile would otherwise close it a second time,
// calling back into the page it was opened for).
WindowScene* OpenWindowOf(const Engine::Handle<WindowScene>& handle) {
    WindowScene* window = handle.get();
    return window && !window->node().destroyPending() ? window : nullptr;
}

int SortingOrderOf(const Engine::Node& root) {
    auto* canvas = root.GetComponentInChildren<Engine::Canvas>(false);
    return canvas ? canvas->sortingOrder() : 0;
}

} // namespace

// ---- pages ----

PageScene* QuorSceneManager::currentScene() const { return _currentScene.get(); }

Engine::Node& QuorSceneManager::canvasRoot() {
    if (auto* root = _canvasRoot.get()) return *root;
    return node();
}

bool QuorSceneManager::isAvalible() const {
    // Asks about windows, pages and the loading shield; a popup being opened or closed does not
    // count.
    return !_isOpenningWindow && !isChangingScene() && !Quor::ShieldManager::isLoading();
}

std::optional<ScreenType> QuorSceneManager::currentSceneParent() const {
    // The last entry is the current page, so its parent is the one before: for [A, B, C] that is
    // B. With fewer than two entries there is no parent.
    if (_sceneHistoryList.size() < 2) return std::nullopt;
    return std::prev(_sceneHistoryList.end(), 2)->sceneType;
}

QuorSceneManager::SceneParamPtr QuorSceneManager::currentSceneParentParam() const {
    if (_sceneHistoryList.size() < 2) return nullptr;
    return std::prev(_sceneHistoryList.end(), 2)->sceneParam;
}

SceneBase* QuorSceneManager::FindSceneRoot(const ScreenType& type) const {
    auto* self = const_cast<QuorSceneManager*>(this);
    for (auto* screen : self->canvasRoot().GetComponentsInChildren<SceneBase>(true))
        if (type.IsKindOf(screen)) return screen;
    return nullptr;
}

void QuorSceneManager::AddLastHistory(const std::optional<ScreenType>& sceneType, SceneParamPtr sceneParam) {
    if (sceneType) _sceneHistoryList.push_back({*sceneType, std::move(sceneParam)});
}

void QuorSceneManager::RemoveLastHistory() {
    if (!_sceneHistoryList.empty()) _sceneHistoryList.pop_back();
}

void QuorSceneManager::RemoveHistoryFromLastToScene(const ScreenType& sceneType) {
    // Searches from the end and cuts off the match with all that follows: [A, B, C] cut at B
    // leaves [A]. Without a match the history stays as it is.
    for (auto it = _sceneHistoryList.end(); it != _sceneHistoryList.begin();) {
        --it;
        if (it->sceneType == sceneType) {
            _sceneHistoryList.erase(it, _sceneHistoryList.end());
            return;
        }
    }
}

const QuorSceneManager::SceneHistoryNode* QuorSceneManager::FindNodeOrDefault(const ScreenType& sceneType) const {
    for (auto it = _sceneHistoryList.rbegin(); it != _sceneHistoryList.rend(); ++it)
        if (it->sceneType == sceneType) return &*it;
    return nullptr;
}

void QuorSceneManager::ClearSceneHistory() {
    // Keeps the first entry: [A, B, C], with B occurring once, is cut at B and leaves [A].
    if (_sceneHistoryList.size() < 2) return;
    RemoveHistoryFromLastToScene(std::next(_sceneHistoryList.begin())->sceneType);
}

void QuorSceneManager::ChangeScene(const ScreenType& sceneType, SceneParamPtr sceneParam) {
    ChangeSceneInternal(sceneType, std::move(sceneParam), false);
}

void QuorSceneManager::JumpToScene(const ScreenType& sceneType, SceneParamPtr sceneParam, bool clearHistory) {
    if (clearHistory) ClearSceneHistory();
    ChangeSceneInternal(sceneType, std::move(sceneParam), true);
}

bool QuorSceneManager::Back() {
    // True means that a change was asked for, not that it has succeeded. It runs as a jump, so
    // going back from C in [A, B, C] ends with [A, B] rather than a second B at the end.
    auto parent = currentSceneParent();
    if (!parent) return false;
    ChangeSceneInternal(*parent, currentSceneParentParam(), true);
    return true;
}

void QuorSceneManager::CancelLoading(OnFinishCancelLoading onFinish) {
    // Cancelling works until the new page has finished loading. The change reads the flag only
    // after CoLoadScreen returns, so the callback waits until then; with nothing left to cancel it
    // runs at once.
    if (isChangingScene() && !_isFinishedInitAsync) {
        _isCanceledLoading = true;
        if (onFinish) _onFinishCancelLoading.push_back(std::move(onFinish));
        return;
    }
    if (onFinish) onFinish();
}

void QuorSceneManager::RunCancelCallbacks() {
    // The list is emptied before the first callback runs, so nothing a callback does can alter the
    // list being walked.
    auto callbacks = std::exchange(_onFinishCancelLoading, {});
    for (auto& callback : callbacks) Guarded([&] { callback(); });
}

Engine::RoutineHandle QuorSceneManager::Run(Engine::Routine routine) { return StartTask(std::move(routine)); }

void QuorSceneManager::ChangeSceneInternal(const ScreenType& sceneType, SceneParamPtr sceneParam, bool isJumpToScene) {
    // Requests for the page being loaded or the page already shown are dropped rather than queued.
    if (_changingSceneType && *_changingSceneType == sceneType) return;
    if (sceneType.IsExactly(_currentScene.get())) return;
    // One change at a time: a request made while one runs starts once it has ended.
    if (isChangingScene()) {
        _pendingChanges.push_back({sceneType, std::move(sceneParam), isJumpToScene});
        return;
    }
    // Reached only by a change that really starts; a queued request gets here when FinishChange
    // sends it through this method again.
    Quor::UiHooks::hooks().beforePageChange();
    Run(CoChangeSceneInternal(sceneType, std::move(sceneParam), isJumpToScene));
}

void QuorSceneManager::FinishChange() {
    _isCanceledLoading = false;
    // Has to come before the queued request is started, or ChangeSceneInternal would take the
    // change as still running and queue the request again.
    _changingSceneType.reset();
    EventSystemManager::Enable();
    if (!_pendingChanges.empty()) {
        PendingChange next = std::move(_pendingChanges.front());
        _pendingChanges.pop_front();
        ChangeSceneInternal(next.sceneType, std::move(next.sceneParam), next.isJump);
    }
}

// Loads the new page while the old one is still there, so a failed or cancelled load can simply
// leave the old one in place. After a good load the old page prepares, animates out and is
// destroyed; then windows close, the history is updated and the new page starts. The parameters
// are taken by value because the coroutine outlives its caller's arguments.
Engine::Routine QuorSceneManager::CoChangeSceneInternal(ScreenType sceneType, SceneParamPtr sceneParam,
                                                        bool isJumpToScene) {
    EventSystemManager::Disable();
    _changingSceneType = sceneType;
    _isFinishedInitAsync = false;
    // Windows asked for until now belong to the page this change replaces.
    ++_pageChanges;
    Engine::Handle<PageScene> oldPage = _currentScene;
    // Handles a change stopped midway. Unlike FinishChange it drops the queued requests instead of
    // starting one. The shared alive flag is tested before any member, as the frame may be
    // destroyed after the manager.
    ScopeExit stopped{[this, alive = _alive] {
        if (!*alive) return;
        _onFinishCancelLoading.clear();
        _isCanceledLoading = false;
        _changingSceneType.reset();
        _pendingChanges.clear();
        EventSystemManager::Enable();
    }};

    auto loaded = std::make_shared<LoadedScreen>();
    co_yield CoLoadScreen(sceneType, sceneParam, nullptr, loaded);
    // A screen that is no PageScene gives an empty handle and counts as a failed load.
    Engine::Handle<PageScene> page(dynamic_cast<PageScene*>(loaded->screen.get()));
    const bool failed = loaded->failed || !page;
    _isFinishedInitAsync = true;
    if (failed || _isCanceledLoading) {
        if (auto* p = page.get()) {
            // Taken down here for a failed load only, not for a plain cancel.
            if (failed && p->_showLoadingScreenOnChange()) Quor::ShieldManager::HideLoading(ShieldFade);
            Engine::Node::Destroy(p->node());
        }
        // The old page stays, and with it the windows asked for before this change.
        --_pageChanges;
        RunCancelCallbacks();
        // Cleared before FinishChange, which may start the next queued change: the handler would
        // otherwise run at co_return, reset that change's type and empty the queue.
        stopped.action = nullptr;
        FinishChange();
        co_return;
    }
    // Set before the event and the old page's hooks, so currentScene() already gives the new page
    // while they run.
    _currentScene = page;

    Guarded([&] { onStartChangeScene.Invoke(); });

    if (auto* old = oldPage.get()) {
        // Shared with the callback, which may be called after the time limit, when this block has
        // moved on.
        auto prepared = std::make_shared<bool>(false);
        bool ok = Guarded([&] { old->PrepareChangeScene([prepared] { *prepared = true; }); });
        double deadline = Now() + hookTimeLimit;
        while (ok && !*prepared && oldPage && Now() < deadline) co_yield nullptr;
        // Looked up again because the old page may have been destroyed during the wait.
        if (auto* stillOld = oldPage.get()) {
            auto animated = std::make_shared<bool>(false);
            ok = Guarded([&] { stillOld->OnPageOutAnimation([animated] { *animated = true; }); });
            deadline = Now() + hookTimeLimit;
            while (ok && !*animated && oldPage && Now() < deadline) co_yield nullptr;
        }
        if (auto* gone = oldPage.get()) Engine::Node::Destroy(gone->node());
        // Lets the destroyed page really go before its windows are closed and the new page starts.
        co_yield Engine::WaitForEndOfFrame{};
    }

    CloseAllWindowExcludeMessagePopup();

    // For [A, B, C], a jump to B cuts back to [A] and the append below makes [A, B]; a plain
    // change to B gives [A, B, C, B]. Arriving at the home page clears the history first, so home
    // becomes its first entry.
    const auto home = Quor::UiHooks::hooks().homeScene();
    if (home && home->IsKindOf(page.get()))
        ClearHistory();
    else if (isJumpToScene)
        RemoveHistoryFromLastToScene(sceneType);
    AddLastHistory(sceneType, sceneParam);

    {
        // Running out of time here is no failure: the page is started anyway.
        const double deadline = Now() + hookTimeLimit;
        while (page && !page->isSceneLoaded() && Now() < deadline) co_yield nullptr;
    }
    if (auto* p = page.get()) {
        if (p->triggerGC()) {
            co_yield Engine::WaitForEndOfFrame{};
            CleanResources();
        }
        // Fetched anew, as the wait above may have outlived the page.
        if (auto* started = page.get()) {
            Guarded([&] { started->OnPageInAnimation(nullptr); });
            Guarded([&] { started->SceneStart(); });
        }
    }
    // As in the failure branch, the handler must not run after FinishChange has started another
    // change.
    stopped.action = nullptr;
    FinishChange();
}

// Shared loading path: create the template, let the caller adjust it, wait for it to initialize,
// pass the parameter, then wait for InitAsync. The outcome goes into loaded, which callers read
// after their co_yield. A screen that fails after creation is still handed over, and the caller
// has to destroy it.
Engine::Routine QuorSceneManager::CoLoadScreen(ScreenType type, SceneParamPtr sceneParam,
                                               std::function<void(SceneBase&)> onInstantiated,
                                               std::shared_ptr<LoadedScreen> loaded) {
    Engine::Handle<SceneBase> screen;
    {
        auto load = LoadTemplate(type.name, canvasRoot());
        while (!load->done) co_yield nullptr;
        if (Engine::Node* root = load->root.get()) {
            auto* component = root->GetComponent<SceneBase>();
            if (component && type.IsKindOf(component)) {
                screen.Reset(component);
                // Runs before the initialization wait, so the sorting order is already set while
                // the screen gets ready.
                if (onInstantiated) onInstantiated(*component);
            } else {
                // Destroyed here because the caller gets an empty handle and could not reach the
                // node.
                Engine::Node::Destroy(*root);
            }
        }
    }
    bool failed = !screen;
    if (!failed) {
        // Each of the two waits has a time limit of its own, and here, unlike the isSceneLoaded
        // waits, running out of time makes the load fail.
        const double deadline = Now() + hookTimeLimit;
        while (screen && !screen->isInitialized() && Now() < deadline) co_yield nullptr;
        failed = !screen || !screen->isInitialized();
    }
    // Skipped without a parameter; a hook that throws makes the load fail.
    if (!failed && sceneParam) failed = !Guarded([&] { screen->InitWithParameter(sceneParam); });
    if (!failed) {
        auto called = std::make_shared<bool>(false);
        failed = !Guarded([&] { screen->InitAsync([called] { *called = true; }); });
        const double deadline = Now() + hookTimeLimit;
        while (!failed && !*called && screen && Now() < deadline) co_yield nullptr;
        // A screen that called back but was destroyed meanwhile still counts as failed.
        failed = failed || !*called || !screen;
    }
    loaded->screen = screen;
    loaded->failed = failed;
}

void QuorSceneManager::CleanResources() {
    // The engine keeps no unreferenced assets of its own; the task keeps the order (one frame,
    // then the collection) for when it does.
    Run([]() -> Engine::Routine { co_yield nullptr; }());
}

// ---- windows ----

std::vector<WindowScene*> QuorSceneManager::windowList() const {
    std::vector<WindowScene*> out;
    for (const auto& entry : _windowList)
        if (auto* w = OpenWindowOf(entry.window)) out.push_back(w);
    return out;
}

WindowScene* QuorSceneManager::currentWindow() const { return _currentWindow.get(); }
PopupScene* QuorSceneManager::currentPopup() const { return _currentPopup.get(); }

// Entries whose object is waiting to be destroyed are still in the list but are passed over, so a
// window counts as closed from the moment its destruction is requested.
WindowScene* QuorSceneManager::FindWindow(const ScreenType& type) const {
    for (const auto& entry : _windowList)
        if (entry.type == type)
            if (auto* w = OpenWindowOf(entry.window)) return w;
    return nullptr;
}

bool QuorSceneManager::IsWindowActive(const ScreenType& type) const {
    return std::any_of(_windowList.begin(), _windowList.end(),
                       [&](const WindowEntry& e) { return e.type == type && OpenWindowOf(e.window); });
}

int QuorSceneManager::GetWindowSortOrder() const {
    int highest = 0;
    bool any = false;
    for (const auto& entry : _windowList) {
        auto* w = OpenWindowOf(entry.window);
        if (!w || entry.type.isPopup) continue;
        // The first order found is taken as it is, so negative orders work as well. With windows
        // at 1020 and 1030 the result is 1040; with none it is 1020. Popups are left out, and so
        // is the window being loaded, as it is not in the list yet.
        highest = any ? std::max(highest, SortingOrderOf(w->node())) : SortingOrderOf(w->node());
        any = true;
    }
    return any ? highest + 10 : 1020;
}

void QuorSceneManager::RefreshCurrentWindow() {
    // After a removal the first remaining entry, window or popup, is the current window (on a
    // page with a header that is the header window).
    _currentWindow.Reset();
    for (const auto& entry : _windowList)
        if (auto* w = entry.window.get()) {
            _currentWindow.Reset(w);
            return;
        }
}

void QuorSceneManager::OpenWindow(const ScreenType& windowType, SceneParamPtr sceneParam) {
    OpenWindowInternal(windowType, std::move(sceneParam));
}

void QuorSceneManager::OpenWindowInternal(const ScreenType& windowType, SceneParamPtr sceneParam) {
    Run(CoOpenWindowInternal(windowType, std::move(sceneParam)));
}

// Opens one window at a time: later requests wait for _isOpenningWindow and then for a running
// page change. A window of the same type that is already open is closed and replaced.
Engine::Routine QuorSceneManager::CoOpenWindowInternal(ScreenType windowType, SceneParamPtr sceneParam) {
    // Remembers the page the request was made on. A change raises the counter when it starts and
    // takes it back on failure, so requests outlive a failed change but not a successful one.
    const std::uint64_t askedDuring = _pageChanges;
    // A window of a page that a change has replaced meanwhile: the change closed that page's
    // windows, and this one would outlive the page its callbacks were made for.
    auto ofAnotherPage = [this, askedDuring] { return askedDuring != _pageChanges; };
    while (_isOpenningWindow) co_yield nullptr;
    _isOpenningWindow = true;
    // The early co_returns below depend on this to let the next waiting request in.
    ScopeExit release{[this, alive = _alive] {
        if (*alive) _isOpenningWindow = false;
    }};
    while (isChangingScene()) co_yield nullptr;
    if (ofAnotherPage()) co_return;
    if (FindWindow(windowType)) {
        CloseWindowInternal(windowType);
        while (FindWindow(windowType)) co_yield nullptr;
    }
    auto loaded = std::make_shared<LoadedScreen>();
    co_yield CoLoadScreen(
        windowType, sceneParam, [this](SceneBase& screen) { SetSortingOrder(screen.node(), GetWindowSortOrder()); },
        loaded);
    Engine::Handle<WindowScene> window(dynamic_cast<WindowScene*>(loaded->screen.get()));
    // Tested again because a page change may have begun while the window was loading.
    if (loaded->failed || !window || ofAnotherPage()) {
        if (auto* w = window.get()) Engine::Node::Destroy(w->node());
        co_return;
    }
    // Listed only after a good load, so lookups do not find a window that is still loading.
    _windowList.push_back({window, windowType});
    _currentWindow = window;
    {
        const double deadline = Now() + hookTimeLimit;
        while (window && !window->isSceneLoaded() && Now() < deadline) co_yield nullptr;
    }
    if (auto* w = window.get()) Guarded([&] { w->SceneStart(); });
}

void QuorSceneManager::CloseWindow(const ScreenType& windowType) {
    if (windowType.isPopup)
        ClosePopupInternal(windowType);
    else
        CloseWindowInternal(windowType);
}

void QuorSceneManager::CloseWindowInternal(const ScreenType& windowType) {
    Quor::ShieldManager::SetPopupShieldEvent(nullptr);
    WindowScene* window = FindWindow(windowType);
    if (!window) {
        _currentWindow.Reset();
        return;
    }
    Run(CoUnloadWindowScene(Engine::Handle<WindowScene>(window)));
}

// The handle empties only once the object is gone, hence the wait for the end of the frame before
// empty entries are erased. Erasing earlier would leave this window in the list.
Engine::Routine QuorSceneManager::CoUnloadWindowScene(Engine::Handle<WindowScene> window) {
    if (auto* w = window.get()) Engine::Node::Destroy(w->node());
    co_yield Engine::WaitForEndOfFrame{};
    std::erase_if(_windowList, [](const WindowEntry& e) { return !e.window; });
    RefreshCurrentWindow();
}

// ---- popups ----

void QuorSceneManager::OpenPopup(const ScreenType& popupType, SceneParamPtr sceneParam, bool isImportant,
                                 bool executePriority) {
    OpenPopupInternal(popupType, std::move(sceneParam), isImportant, executePriority);
}

void QuorSceneManager::OpenPopupInternal(const ScreenType& popupType, SceneParamPtr sceneParam, bool isImportant,
                                         bool executePriority) {
    if (!executePriority) {
        // Without priority the coroutine drops the request if another popup or a page change is in
        // the way.
        Run(CoOpenPopupInternal(popupType, std::move(sceneParam), isImportant, false));
        return;
    }
    // A priority request is queued only behind a message popup, shown or still opening;
    // _poppingPopupType covers the time before _currentPopup is set. In other cases the request
    // waits for the popup slot inside its coroutine.
    const bool messageShown =
        _currentPopup && ScreenType::OfObject(*_currentPopup.get()).value_or(ScreenType{}).isMessagePopup;
    const bool messageOpening = _poppingPopupType && _poppingPopupType->isMessagePopup;
    if (messageShown || messageOpening) {
        _msgPopupQueue.push_back({popupType, std::move(sceneParam), isImportant, true});
        return;
    }
    Run(CoOpenPopupInternal(popupType, std::move(sceneParam), isImportant, true));
}

// May return a popup that is already destroyed, as its entry stays until CoUnloadWindowScene
// erases it; callers have to test destroyed().
PopupScene* QuorSceneManager::FindLastPopupOrDefault() const {
    for (auto it = _windowList.rbegin(); it != _windowList.rend(); ++it)
        if (it->type.isPopup) return dynamic_cast<PopupScene*>(it->window.target());
    return nullptr;
}

// Hides the popups on show, loads the new one and puts it above the dimmer. The hidden ones stay
// listed as inactive, which is how TryOpenPopup finds them again when this one closes or fails to
// load.
Engine::Routine QuorSceneManager::CoOpenPopupInternal(ScreenType popupType, SceneParamPtr sceneParam, bool isImportant,
                                                      bool executePriority) {
    auto anyShown = [this] {
        return std::any_of(_windowList.begin(), _windowList.end(), [](const WindowEntry& e) {
            return e.type.isPopup && e.window && e.window->node().activeInHierarchy();
        });
    };
    if (!executePriority && (_isPopupBusy || isChangingScene() || anyShown())) co_return;
    _poppingPopupType = popupType;
    EventSystemManager::Disable();
    if (_isPopupBusy) {
        while (_isPopupBusy) co_yield nullptr;
        // The opening popup that held the slot switched input on when it finished, so it is
        // switched off again.
        EventSystemManager::Disable();
    }
    _isPopupBusy = true;
    ScopeExit release{[this, alive = _alive] {
        if (!*alive) return;
        _isPopupBusy = false;
        _poppingPopupType.reset();
        EventSystemManager::Enable();
    }};
    if (isChangingScene()) {
        while (isChangingScene()) co_yield nullptr;
        // FinishChange has switched input on at the end of the page change.
        EventSystemManager::Disable();
    }

    // Hide the shown popups behind their out-animations.
    {
        auto pending = std::make_shared<int>(0);
        for (const auto& entry : _windowList) {
            auto* w = entry.window.get();
            if (!entry.type.isPopup || !w || !w->node().activeInHierarchy()) continue;
            // Counted before the hook runs, since the hook may call back straight away.
            ++*pending;
            Engine::Handle<WindowScene> hidden(w);
            const bool ok = Guarded([&] {
                w->OnShowPopupOutAnimation([hidden, pending] {
                    if (auto* h = hidden.get()) h->node().SetActive(false);
                    --*pending;
                });
            });
            // A hook that threw is not waited for; its popup is hidden at once.
            if (!ok) {
                w->node().SetActive(false);
                --*pending;
            }
        }
        // After the time limit loading goes on even if an animation has not ended; its callback
        // can still hide that popup later.
        const double deadline = Now() + hookTimeLimit;
        while (*pending > 0 && Now() < deadline) co_yield nullptr;
    }

    auto loaded = std::make_shared<LoadedScreen>();
    co_yield CoLoadScreen(
        popupType, sceneParam,
        [isImportant](SceneBase& screen) {
            // Order and importance are set before the popup initializes, so its init hooks can
            // already read them.
            SetSortingOrder(screen.node(), static_cast<int>(isImportant ? QuorDefines::SceneSortingOrder::ImportantPopup
                                                                        : QuorDefines::SceneSortingOrder::Popup));
            if (auto* p = dynamic_cast<PopupScene*>(&screen)) p->isImportant(isImportant);
        },
        loaded);
    Engine::Handle<PopupScene> popup(dynamic_cast<PopupScene*>(loaded->screen.get()));
    if (loaded->failed || !popup) {
        if (auto* p = popup.get()) Engine::Node::Destroy(p->node());
        co_yield Engine::WaitForEndOfFrame{};
        // The slot is freed by hand before TryOpenPopup, which may open a queued request that
        // needs it. Left in place, release would run at co_return and free the slot that request
        // had taken.
        release.action = nullptr;
        _isPopupBusy = false;
        _poppingPopupType.reset();
        EventSystemManager::Enable();
        // Whatever was hidden for it comes back (or the next queued request opens).
        TryOpenPopup();
        co_return;
    }
    _windowList.push_back({Engine::Handle<WindowScene>(popup.get()), popupType});
    _currentPopup = popup;
    // The dimmer holds a handle, not a pointer, so a tap after the popup is gone does nothing.
    Quor::Shield* dimmer = Quor::ShieldManager::ShowPopupShield(
        [popup] {
            if (auto* p = popup.get()) p->OnClickShield();
        },
        {}, ShieldFade, isImportant);
    if (dimmer) dimmer->SetColor(popup->popupShieldColor());
    {
        const double deadline = Now() + hookTimeLimit;
        while (popup && !popup->isSceneLoaded() && Now() < deadline) co_yield nullptr;
    }
    if (auto* p = popup.get()) Guarded([&] { p->SceneStart(); });
    // release (scope exit) switches input on and frees the popup slot
}

void QuorSceneManager::ClosePopup(const ScreenType& popupType) { ClosePopupInternal(popupType); }

void QuorSceneManager::ClosePopupInternal(const ScreenType& popupType) { Run(CoClosePopupInternal(popupType)); }

// Closes a popup once the slot is free: out-animation, OnDidClose, destruction, then TryOpenPopup
// for whatever comes next. The popup is looked up after the wait, since another close may have
// removed it.
Engine::Routine QuorSceneManager::CoClosePopupInternal(ScreenType popupType) {
    while (_isPopupBusy) co_yield nullptr;
    _isPopupBusy = true;
    ScopeExit release{[this, alive = _alive] {
        if (*alive) _isPopupBusy = false;
    }};
    Engine::Handle<WindowScene> popup(FindWindow(popupType));
    if (!popup) {
        // Nothing to close, yet a queued or hidden popup may still be due. As when opening fails,
        // the slot is freed before TryOpenPopup so that release cannot free it a second time.
        release.action = nullptr;
        _isPopupBusy = false;
        TryOpenPopup();
        co_return;
    }
    // A tap on the dimmer while this popup goes must not reach it again.
    Quor::ShieldManager::SetPopupShieldEvent(nullptr);
    // A popup hidden behind another one is closed without an animation.
    if (popup->node().activeInHierarchy()) {
        auto animated = std::make_shared<bool>(false);
        const bool ok = Guarded([&] { popup->OnShowPopupOutAnimation([animated] { *animated = true; }); });
        const double deadline = Now() + hookTimeLimit;
        while (ok && !*animated && popup && Now() < deadline) co_yield nullptr;
    }
    if (!popup) {
        release.action = nullptr;
        _isPopupBusy = false;
        TryOpenPopup();
        co_return;
    }
    // Called while the popup still exists; the unload below destroys it.
    Guarded([&] { popup->OnDidClose(); });
    if (popup.get() == static_cast<WindowScene*>(_currentPopup.get())) _currentPopup.Reset();
    // Waits until the entry is erased, or TryOpenPopup would find the closing popup as the last
    // one.
    co_yield CoUnloadWindowScene(popup);
    release.action = nullptr;
    _isPopupBusy = false;
    TryOpenPopup();
}

// Decides what follows a closed or failed popup: queued messages first, then the most recently
// listed popup that was hidden, otherwise the dimmer goes. Returns true if it opened or showed
// something, and false if a popup is still visible or none is left.
bool QuorSceneManager::TryOpenPopup() {
    PopupScene* last = FindLastPopupOrDefault();
    if (last && !last->destroyed() && last->node().activeInHierarchy()) return false;
    // Reset before the queue is served: if it still held a message popup, OpenPopupInternal would
    // put the request back in the queue.
    _currentPopup.Reset();
    if (!_msgPopupQueue.empty()) {
        TryOpenMessagePopup();
        return true;
    }
    if (!last || last->destroyed()) {
        Quor::ShieldManager::HidePopupShield(ShieldFade);
        return false;
    }
    Engine::Handle<PopupScene> shown(last);
    // The dimmer was last set up for another popup, so its order and tap handler are switched to
    // the one coming back.
    Quor::ShieldManager::SetPopupShieldOrder(last->isImportant());
    Quor::ShieldManager::SetPopupShieldEvent([shown] {
        if (auto* p = shown.get()) p->OnClickShield();
    });
    last->node().SetActive(true);
    _currentPopup = shown;
    Guarded([&] { last->OnShowPopupInAnimation(nullptr); });
    return true;
}

void QuorSceneManager::TryOpenMessagePopup() {
    // Needs a queue that is not empty; TryOpenPopup checks this before calling.
    MessagePopupItem item = std::move(_msgPopupQueue.front());
    _msgPopupQueue.pop_front();
    OpenPopupInternal(item.popupType, std::move(item.popupParam), item.isImportant, item.executePriority);
}

void QuorSceneManager::CloseAllWindowExcludeMessagePopup() {
    bool messageKept = false;
    // Walks a copy because the closing tasks started here erase entries from _windowList. The
    // popups among them go one after another, as each close waits for the popup slot.
    for (const auto& entry : std::vector<WindowEntry>(_windowList)) {
        if (entry.type.isMessagePopup) {
            // Only a message popup that still exists keeps the dimmer; an entry with an empty
            // handle does not.
            messageKept = messageKept || static_cast<bool>(entry.window);
            continue;
        }
        if (entry.type.isPopup)
            Run(CoClosePopupInternal(entry.type));
        else
            CloseWindowInternal(entry.type);
    }
    // A message popup that outlives the page change keeps its dimmer.
    if (!messageKept) Quor::ShieldManager::HidePopupShield(ShieldFade);
}

} // namespace Quor::Core::Scene
