#pragma once
// QuorSceneManager: the one navigator. It shows one page at a time with a history of
// (type, parameter), stacks windows and popups above the page, queues popup requests behind a
// message popup, switches input off while a page or popup opens, and lets a page load be
// cancelled. A screen hook that throws or never calls back is treated as a cancelled load
// after hookTimeLimit seconds, so input always comes back.

#include "core/SceneSingleton.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Event.h"
#include "ui/SceneBase.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class PageScene;
class WindowScene;
class PopupScene;

namespace Quor::Core::Scene {

class QuorSceneManager : public Core::SceneSingleton<QuorSceneManager> {
public:
    static constexpr std::string_view FullName = "Quor.Core.Scene.QuorSceneManager";
    using SceneParamPtr = SceneBase::SceneParamPtr;
    using OnFinishCancelLoading = std::function<void()>;
    using OnStartChangeScene = std::function<void()>;

    struct SceneHistoryNode {
        ScreenType sceneType;
        SceneParamPtr sceneParam;
    };
    struct MessagePopupItem {
        ScreenType popupType;
        SceneParamPtr popupParam;
        bool isImportant = false;
        bool executePriority = true;
    };

    // Seconds of real time a screen hook may take to call back (InitAsync, PrepareChangeScene,
    // the first-frame Init, an out-animation) before its load counts as cancelled. Long enough for a
    // load that chains several slow requests, each ended by its own time-out; it only catches a hook
    // that never calls back.
    static inline double hookTimeLimit = 600.0;

    QuorSceneManager() = default;
    QuorSceneManager(const QuorSceneManager&) = delete;
    ~QuorSceneManager() override { *_alive = false; }

    // Pages.
    template <class T>
    void ChangeScene(SceneParamPtr sceneParam = nullptr) {
        ChangeScene(ScreenType::Of<T>(), std::move(sceneParam));
    }
    void ChangeScene(const ScreenType& sceneType, SceneParamPtr sceneParam = nullptr);
    template <class T>
    void JumpToScene(SceneParamPtr sceneParam = nullptr, bool clearHistory = false) {
        JumpToScene(ScreenType::Of<T>(), std::move(sceneParam), clearHistory);
    }
    void JumpToScene(const ScreenType& sceneType, SceneParamPtr sceneParam = nullptr, bool clearHistory = false);
    bool Back();
    void ClearSceneHistory();
    void CancelLoading(OnFinishCancelLoading onFinish = nullptr);

    PageScene* currentScene() const;
    bool isCanceledLoading() const { return _isCanceledLoading; }
    const std::optional<ScreenType>& changingSceneType() const { return _changingSceneType; }
    bool isChangingScene() const { return _changingSceneType.has_value(); }
    bool isAvalible() const;
    std::optional<ScreenType> currentSceneParent() const;
    SceneParamPtr currentSceneParentParam() const;
    SceneBase* FindSceneRoot(const ScreenType& type) const;
    const std::list<SceneHistoryNode>& sceneHistory() const { return _sceneHistoryList; }

    Engine::Event<> onStartChangeScene;

    void AddLastHistory(const std::optional<ScreenType>& sceneType, SceneParamPtr sceneParam);
    void RemoveLastHistory();
    void RemoveHistoryFromLastToScene(const ScreenType& sceneType);
    const SceneHistoryNode* FindNodeOrDefault(const ScreenType& sceneType) const;
    void ClearHistory() { _sceneHistoryList.clear(); }
    void CleanResources();

    // Windows and popups.
    template <class T>
    void OpenWindow(SceneParamPtr sceneParam = nullptr) {
        OpenWindow(ScreenType::Of<T>(), std::move(sceneParam));
    }
    void OpenWindow(const ScreenType& windowType, SceneParamPtr sceneParam = nullptr);
    template <class T>
    void CloseWindow() {
        CloseWindow(ScreenType::Of<T>());
    }
    void CloseWindow(const ScreenType& windowType);
    template <class T>
    void OpenPopup(SceneParamPtr sceneParam = nullptr, bool isImportant = false, bool executePriority = true) {
        OpenPopup(ScreenType::Of<T>(), std::move(sceneParam), isImportant, executePriority);
    }
    void OpenPopup(const ScreenType& popupType, SceneParamPtr sceneParam = nullptr, bool isImportant = false,
                   bool executePriority = true);
    template <class T>
    void ClosePopup() {
        ClosePopup(ScreenType::Of<T>());
    }
    void ClosePopup(const ScreenType& popupType);
    template <class T>
    T* FindWindow() const {
        return dynamic_cast<T*>(FindWindow(ScreenType::Of<T>()));
    }
    WindowScene* FindWindow(const ScreenType& type) const;
    template <class T>
    bool IsWindowActive() const {
        return IsWindowActive(ScreenType::Of<T>());
    }
    bool IsWindowActive(const ScreenType& type) const;
    template <class T>
    bool IsWindowClose() const {
        return !IsWindowActive<T>() && isAvalible();
    }
    bool hasWaitingMsgPopup() const { return !_msgPopupQueue.empty(); }
    void CloseAllWindowExcludeMessagePopup();

    WindowScene* currentWindow() const;
    PopupScene* currentPopup() const;
    // Every open window and popup, shown or hidden, in the order they finished opening.
    std::vector<WindowScene*> windowList() const;
    int GetWindowSortOrder() const;

    // Parent of every screen object (the manager's own node unless set).
    Engine::Node& canvasRoot();
    void canvasRoot(Engine::Node& root) { _canvasRoot.Reset(&root); }

private:
    struct WindowEntry {
        Engine::Handle<WindowScene> window;
        ScreenType type;
    };
    struct PendingChange {
        ScreenType sceneType;
        SceneParamPtr sceneParam;
        bool isJump = false;
    };

    // What the one load sequence of every screen (page, window, popup) delivers.
    struct LoadedScreen {
        Engine::Handle<SceneBase> screen;
        bool failed = true;
    };
    // Loads the template named like the class under the canvas root, then waits for Init, calls
    // InitWithParameter (with a parameter) and InitAsync and waits for its callback.
    // onInstantiated runs on the new screen before its first frame. A failed load leaves the
    // screen's object (when there is one) for the caller to destroy.
    Engine::Routine CoLoadScreen(ScreenType type, SceneParamPtr sceneParam,
                                 std::function<void(SceneBase&)> onInstantiated, std::shared_ptr<LoadedScreen> loaded);
    void ChangeSceneInternal(const ScreenType& sceneType, SceneParamPtr sceneParam, bool isJumpToScene);
    Engine::Routine CoChangeSceneInternal(ScreenType sceneType, SceneParamPtr sceneParam, bool isJumpToScene);
    void FinishChange();
    void OpenWindowInternal(const ScreenType& windowType, SceneParamPtr sceneParam);
    Engine::Routine CoOpenWindowInternal(ScreenType windowType, SceneParamPtr sceneParam);
    void CloseWindowInternal(const ScreenType& windowType);
    Engine::Routine CoUnloadWindowScene(Engine::Handle<WindowScene> window);
    void OpenPopupInternal(const ScreenType& popupType, SceneParamPtr sceneParam, bool isImportant,
                           bool executePriority);
    Engine::Routine CoOpenPopupInternal(ScreenType popupType, SceneParamPtr sceneParam, bool isImportant,
                                        bool executePriority);
    void ClosePopupInternal(const ScreenType& popupType);
    Engine::Routine CoClosePopupInternal(ScreenType popupType);
    PopupScene* FindLastPopupOrDefault() const;
    bool TryOpenPopup();
    void TryOpenMessagePopup();
    void RefreshCurrentWindow();
    void RunCancelCallbacks();
    Engine::RoutineHandle Run(Engine::Routine routine);

    // Cleared when the manager goes, before its tasks' frames are torn down.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Engine::Handle<Engine::Node> _canvasRoot;
    Engine::Handle<PageScene> _currentScene;
    bool _isCanceledLoading = false;
    std::list<SceneHistoryNode> _sceneHistoryList;
    std::optional<ScreenType> _changingSceneType;
    std::vector<OnFinishCancelLoading> _onFinishCancelLoading;
    bool _isFinishedInitAsync = false;
    std::deque<PendingChange> _pendingChanges;
    // Page changes begun so far: a window opening tells by it whether its page is still there.
    std::uint64_t _pageChanges = 0;

    std::vector<WindowEntry> _windowList;
    Engine::Handle<WindowScene> _currentWindow;
    Engine::Handle<PopupScene> _currentPopup;
    bool _isOpenningWindow = false;
    bool _isPopupBusy = false;
    std::optional<ScreenType> _poppingPopupType;
    std::deque<MessagePopupItem> _msgPopupQueue;
};

} // namespace Quor::Core::Scene
