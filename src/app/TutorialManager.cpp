/*
 * Moves the first-run tutorial from step to step and shows its tips and highlights. CoInit sets
 * the step to play from the server's flag and the stored step; CompleteStep then stores the
 * finished step, advances and lets the home scene play the next, until End is completed and
 * reported to the server. Screens ask the static methods, which read the singleton's
 * _playingProgress; End there means that no first-run step is running, and only then can the
 * online-exchange tutorial answer. Highlights move a node into a wrapper with its own canvas and
 * must be undone through ClearHighlightObjects, which puts the node back.
 */
#include "app/TutorialManager.h"

#include "app/HomeScene.h"
#include "app/TutorialImagePopup.h"
#include "content/UserDataManager.h"
#include "core/ProcessState.h"
#include "core/QuorDefines.h"
#include "core/QuorPreferencesTable.h"
#include "core/TextDefines.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "ui/QuorSceneManager.h"
#include "ui/ShieldManager.h"

#include <algorithm>

namespace Quor {

namespace {

using Progress = TutorialManager::Progress;
using Core::Scene::QuorSceneManager;
using Model::Data::UserDataManager;

constexpr float ShieldFade = 0.2f;

// Only the initializer matters: it registers a reset that makes the card editor's tip count as not
// yet shown.
[[maybe_unused]] const bool g_reset =
    Core::ProcessState::AddReset([] { TutorialManager::didDisplayCreateCardTutor = false; });

Core::IPrefs<Progress>& StoredEntry() { return QuorPreferences::tutorialProgress<Progress>(); }

} // namespace

const TutorialManager::TipTable& TutorialManager::TutorialImages() {
    using T = TextDefines::Tutorial;
    // Built on the first call and kept, so the titles are read once. A popup shows its pages in
    // the order listed here.
    static const TipTable table{
        {Progress::CreateMode,
         {{"HomeScene", {{T::tips1Title(), "tutorial_C001_01"}}},
          {"CreateModeSelectScene", {{T::tips2Title(), "tutorial_E001_02"}, {T::tips3Title(), "tutorial_E001_03"}}},
          {"CreateNameCardScene", {{T::tips7Title(), "tutorial_home_7"}}}}},
        {Progress::ExchangeCard, {{"HomeScene", {{T::tips4Title(), "tutorial_C001_04"}}}}},
        {Progress::Home,
         {{"HomeScene",
           {{T::tips5Title(), "tutorial_C001_05"},
            {T::tips10Title(), "tutorial_2.0.0_10"},
            {T::tips6Title(), "tutorial_C001_06"}}}}},
    };
    return table;
}

TutorialManager::TutorialManager() = default;

TutorialManager::~TutorialManager() = default;

bool TutorialManager::IsTutorial() { return Instance()._playingProgress != Progress::End; }

bool TutorialManager::IsPlaying(Progress progress) { return Instance()._playingProgress == progress; }

bool TutorialManager::IsPlaying(OnlineExchangeTutorial::Progress progress) {
    return IsOnlineExchangeTutorial() && Instance().onlineExchange().IsPlaying(progress);
}

bool TutorialManager::IsOnlineExchangeTutorial() {
    // The first-run tutorial takes precedence, so at most one of the two is running.
    if (IsTutorial()) return false;
    // Without a user record this check is passed over and the stored progress decides.
    if (auto user = UserDataManager::userInfo(); user && user->onlineTutorialFinished) return false;
    if (OnlineExchangeTutorial::StoredProgress() == OnlineExchangeTutorial::Progress::Start &&
        !ScreenLinks::IsCurrentPage(ScreenLinks::Screen::OnlineExchangeListScene))
        return false;
    return Instance().onlineExchange().IsTutorial();
}

OnlineExchangeTutorial& TutorialManager::onlineExchange() {
    if (!_onlineExchange) _onlineExchange = std::make_unique<OnlineExchangeTutorial>();
    return *_onlineExchange;
}

void TutorialManager::OpenTutorialImageIfHas(const std::string& sceneName, std::function<void()> onComplete) {
    TutorialManager& manager = Instance();
    Tips pages;
    if (IsTutorial()) {
        const auto& table = TutorialImages();
        // A step or screen without an entry leaves pages empty, which completes at once below.
        // ExchangeCard, for example, has tips for HomeScene only.
        if (auto step = table.find(manager._playingProgress); step != table.end())
            if (auto screen = step->second.find(sceneName); screen != step->second.end()) pages = screen->second;
    } else if (IsOnlineExchangeTutorial()) {
        pages = manager.onlineExchange().GetTutorialImages(sceneName);
    }
    if (pages.empty()) {
        if (onComplete) onComplete();
        return;
    }
    TutorialImagePopup::Open(std::move(pages), false, std::move(onComplete));
}

void TutorialManager::SelectTarget(Engine::Node* target) {
    TutorialManager& manager = Instance();
    // The old target goes back to its parent before a new one is lifted, so no more than one stays
    // above the shield. Passing null therefore just ends the selection.
    manager.ClearHighlightObjects();
    ShieldManager::HideTutorial(0);
    if (!target) return;
    ShieldManager::ShowTutorial({}, ShieldFade);
    manager.HighlightObject(*target);
}

void TutorialManager::EndSelect() {
    Instance().ClearHighlightObjects();
    ShieldManager::HideTutorial(0);
}

Engine::Routine TutorialManager::CoInit() {
    auto user = UserDataManager::userInfo();
    // The server's flag outranks the local entry: a stored step behind it is raised to End, and
    // nothing is played or sent.
    if (user && user->tutorialFinished) {
        _playingProgress = Progress::End;
        StoredEntry().SetValue(Progress::End).Save();
        co_return;
    }
    // The entry holds the last completed step, not the one to play; GetNextProgress below turns it
    // into the running step. A stored 10 (CreateMode) resumes at 20 (ExchangeCard).
    _playingProgress = StoredEntry().GetValue();
    if (_playingProgress == Progress::End) {
        // Finished here, but the server never heard of it.
        auto sent = std::make_shared<bool>(false);
        SendFinished([sent] { *sent = true; });
        // A plain pointer: g++ 12 destroys captured shared_ptrs of a co_yield temporary twice.
        const bool* done = sent.get();
        // The coroutine's own sent keeps the flag alive while done points to it. The wait ends
        // with the reply, whether the update succeeded or not.
        co_yield Engine::WaitUntil{[done] { return *done; }};
        co_return;
    }
    SubscribeSceneChange();
    _playingProgress = GetNextProgress();
    // Resuming after the home tips lands on End, which only the home page plays.
    _pendingEnd = _playingProgress == Progress::End;
}

bool TutorialManager::TakePendingEnd() { return std::exchange(_pendingEnd, false); }

void TutorialManager::SubscribeSceneChange() {
    // Keeps a second CoInit from replacing a live subscription.
    if (_sceneChange.active()) return;
    _sceneChange = QuorSceneManager::Instance().onStartChangeScene.Subscribe(
        [] { TutorialManager::Instance().OnStartChangeScene(); });
}

void TutorialManager::CompleteStep() {
    // A copy, because _playingProgress moves on below. Completing Home makes End the running step,
    // but completed is still Home, so nothing is sent until End itself is completed.
    const Progress completed = _playingProgress;
    // Stored before the next step plays, so a restart from here on does not repeat the completed
    // one.
    StoredEntry().SetValue(completed).Save();
    ClearHighlightObjects();
    if (completed != Progress::End) {
        _playingProgress = GetNextProgress();
        PlayProgress();
    }
    if (completed == Progress::End) SendFinished({});
}

void TutorialManager::PlayNextProgress() {
    _playingProgress = GetNextProgress();
    PlayProgress();
}

void TutorialManager::CompleteOnlineExchangeStep() {
    ClearHighlightObjects();
    ShieldManager::HideTutorial(0);
    onlineExchange().CompleteStep();
}

void TutorialManager::Save() {
    // Saving during ExchangeCard stores 20, and the next CoInit starts at Home (30).
    if (IsTutorial())
        StoredEntry().SetValue(_playingProgress).Save();
    else if (IsOnlineExchangeTutorial())
        onlineExchange().Save();
}

void TutorialManager::OnStartChangeScene() {
    // Highlights of the online-exchange tutorial are left alone here, since IsTutorial is false
    // while it runs.
    if (!IsTutorial()) return;
    ClearHighlightObjects();
    ShieldManager::HideTutorial(0);
}

Progress TutorialManager::GetNextProgress() const {
    if (_playingProgress == Progress::End) return Progress::End;
    // The list must stay in ascending order, as the first value above the current one wins: from
    // 20 the result is 30. A new step has to be added here as well as to the enum.
    for (Progress p : {Progress::Start, Progress::CreateMode, Progress::ExchangeCard, Progress::Home, Progress::End})
        if (static_cast<int>(p) > static_cast<int>(_playingProgress)) return p;
    return Progress::End;
}

void TutorialManager::PlayProgress() {
    if (_playingProgress == Progress::Start) return;
    auto& scenes = QuorSceneManager::Instance();
    // On the home scene the step starts directly; from elsewhere this only jumps there and does
    // not call ProgressTutorial itself.
    if (auto* home = dynamic_cast<HomeScene*>(scenes.currentScene()))
        home->ProgressTutorial();
    else
        scenes.JumpToScene<HomeScene>();
}

void TutorialManager::SendFinished(std::function<void()> onComplete) {
    ShieldManager::ShowLoading({}, ShieldFade);
    auto update = std::make_shared<Model::Data::UserRegisterInfoData>();
    update->tutorialFinished = true;
    // The result is ignored, so the loading shield goes and onComplete runs after a failure too.
    // As CompleteStep has stored End by then, the next CoInit sends again if the user record is
    // still unfinished.
    UserDataManager::UpdateUserInfo(update, [onComplete = std::move(onComplete)](bool) {
        ShieldManager::HideLoading(ShieldFade);
        if (onComplete) onComplete();
    });
}

void TutorialManager::HighlightObject(Engine::Node& object) {
    // Lifting a node twice would nest wrappers, so a repeated request does nothing.
    for (const auto& h : _highlightObjects)
        if (h.object.get() == &object) return;
    Engine::Node* parent = object.parent();
    Engine::Node& wrapper = Engine::Node::Create(HighlightCanvasName, parent);
    auto& canvas = wrapper.AddComponent<Engine::Canvas>();
    canvas.overrideSorting(true);
    canvas.sortingOrder(static_cast<int>(QuorDefines::SceneSortingOrder::TutirialUI));
    // The wrapper takes the object's place among its siblings: with the object at 2, the wrapper
    // goes to 2 and the object leaves for the wrapper, so the others keep their order.
    wrapper.siblingIndex(object.siblingIndex());
    const auto& from = object.rectTransform();
    auto& to = wrapper.rectTransform();
    // The wrapper copies the object's rectangle before the object moves in, so the object finds a
    // parent of the same place and size.
    to.anchorMin(from.anchorMin());
    to.anchorMax(from.anchorMax());
    to.pivot(from.pivot());
    to.anchoredPosition(from.anchoredPosition());
    to.sizeDelta(from.sizeDelta());
    to.localRotation(from.localRotation());
    to.localScale(from.localScale());
    object.SetParent(&wrapper, true);
    _highlightObjects.push_back({Engine::Handle<Engine::Node>(&object), Engine::Handle<Engine::Node>(&wrapper)});
}

void TutorialManager::RemoveObjectFromHighlight(Highlight& highlight) {
    Engine::Node* object = highlight.object.get();
    Engine::Node* wrapper = highlight.wrapper.get();
    // Puts the object back only if both nodes still exist and the object is still inside the
    // wrapper; one that was destroyed or moved elsewhere meanwhile is not touched.
    if (object && wrapper && object->parent() == wrapper && wrapper->GetComponent<Engine::Canvas>()) {
        Engine::Node* home = wrapper->parent();
        const int index = wrapper->siblingIndex();
        object->SetParent(home, true);
        // The index is read while the wrapper still holds the place, and the object takes it
        // before the wrapper is destroyed.
        object->siblingIndex(index);
        Engine::Node::Destroy(*wrapper);
    }
}

void TutorialManager::ClearHighlightObjects() {
    // The list is emptied first, so highlightObjects reports nothing while the nodes are being
    // moved back.
    auto highlights = std::exchange(_highlightObjects, {});
    for (auto& h : highlights) RemoveObjectFromHighlight(h);
}

std::vector<Engine::Node*> TutorialManager::highlightObjects() const {
    std::vector<Engine::Node*> objects;
    for (const auto& h : _highlightObjects)
        if (auto* object = h.object.get()) objects.push_back(object);
    return objects;
}

} // namespace Quor
