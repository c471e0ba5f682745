/*
 * Runs a resumable sequence of steps: the running step lives in _playingProgress, the last saved
 * one in the preferences. Construction reads the saved step, moves one past it and plays that;
 * afterwards CompleteStep saves the running step and moves on, and PlayProgress decides what
 * happens on entering a step. Tips are looked up by running step and scene name. Reaching End
 * reports the finish through the user record, and a record marked finished overrides the saved
 * step at the next construction.
 */
#include "app/OnlineExchangeTutorial.h"

#include "app/HomeScene.h"
#include "app/TitleScene.h"
#include "app/TutorialManager.h"
#include "content/UserDataManager.h"
#include "core/QuorPreferencesTable.h"
#include "core/TextDefines.h"
#include "ui/QuorSceneManager.h"
#include "ui/ShieldManager.h"

#include <algorithm>

namespace Quor {

namespace {

using Progress = OnlineExchangeTutorial::Progress;
using Screen = ScreenLinks::Screen;
using Core::Scene::QuorSceneManager;
using Model::Data::UserDataManager;

constexpr float ShieldFade = 0.2f;

Core::IPrefs<Progress>& StoredEntry() { return QuorPreferences::olExchangeTutorialProgress<Progress>(); }

// With no user record this is false, so the saved step alone decides where the tutorial resumes.
bool UserFinished() {
    auto user = UserDataManager::userInfo();
    return user && user->onlineTutorialFinished;
}

} // namespace

const OnlineExchangeTutorial::TipTable& OnlineExchangeTutorial::TutorialImages() {
    using T = TextDefines::Tutorial;
    // Built on the first call and kept, so the titles stay as they were read then. Start and End
    // have no entry. Several steps share HomeScene, which is why the step is the outer key.
    static const TipTable table{
        {Progress::ListFilter,
         {{"OnlineExchangeListScene",
           {{T::olExchangeTips1Title(), "tutorial_online_1"}, {T::olExchangeTips2Title(), "tutorial_online_2"}}}}},
        {Progress::ApplyTargetSelect,
         {{"OnlineExchangeListScene",
           {{T::olExchangeTips3Title(), "tutorial_online_3"}, {T::olExchangeTips4Title(), "tutorial_online_4"}}}}},
        {Progress::ExchangeApply, {{"ExchangeScene", {{T::olExchangeTips5Title(), "tutorial_online_5"}}}}},
        {Progress::ReceivedExchange, {{"HomeScene", {{T::olExchangeTips6Title(), "tutorial_online_6"}}}}},
        {Progress::ChangeReceivedListScene, {{"HomeScene", {{T::olExchangeTips7Title(), "tutorial_online_7"}}}}},
        {Progress::ApplyStatusConfirm,
         {{"OnlineExchangeRequestListScene",
           {{T::olExchangeTips8Title(), "tutorial_online_8"},
            {T::olExchangeTips9Title(), "tutorial_online_9"},
            {T::olExchangeTips10Title(), "tutorial_online_10"}}}}},
        {Progress::BeforeEnd, {{"HomeScene", {{T::olExchangeTips11Title(), "tutorial_online_11"}}}}},
    };
    return table;
}

OnlineExchangeTutorial::OnlineExchangeTutorial() {
    // Has to come before the read below: a finished user is then read back as End, and the
    // constructor returns before subscribing or playing.
    if (UserFinished()) StoredEntry().SetValue(Progress::End).Save();
    _playingProgress = StoredProgress();
    // Ascending order matters, because GetNextProgress takes the first entry greater than the
    // running step.
    for (Progress p : {Progress::Start, Progress::ListFilter, Progress::ApplyTargetSelect, Progress::ExchangeApply,
                       Progress::ReceivedExchange, Progress::ChangeReceivedListScene, Progress::ApplyStatusConfirm,
                       Progress::BeforeEnd, Progress::End})
        _progressList.push_back(p);
    if (_playingProgress == Progress::End) return;
    _sceneChange = QuorSceneManager::Instance().onStartChangeScene.Subscribe([this] { OnStartChangeScene(); });
    // The saved step is one already completed, so play starts one further: a saved 30 resumes at
    // 50. A saved BeforeEnd gives End, and PlayProgress then sends the finish from here.
    _playingProgress = GetNextProgress();
    PlayProgress();
}

OnlineExchangeTutorial::Progress OnlineExchangeTutorial::StoredProgress() { return StoredEntry().GetValue(); }

OnlineExchangeTutorial::Tips OnlineExchangeTutorial::GetTutorialImages(const std::string& sceneName) const {
    const auto& table = TutorialImages();
    auto step = table.find(_playingProgress);
    if (step == table.end()) return {};
    auto screen = step->second.find(sceneName);
    return screen == step->second.end() ? Tips{} : screen->second;
}

void OnlineExchangeTutorial::Save() { StoredEntry().SetValue(_playingProgress).Save(); }

void OnlineExchangeTutorial::CompleteStep() {
    // Saved before moving on, so that the preferences name a completed step and not the one just
    // begun.
    Save();
    if (_playingProgress != Progress::End) PlayNextProgress();
}

void OnlineExchangeTutorial::PlayNextProgress() {
    _playingProgress = GetNextProgress();
    PlayProgress();
}

void OnlineExchangeTutorial::OnStartChangeScene() {
    if (_playingProgress != Progress::End) TutorialManager::EndSelect();
}

// Compares numeric values, not positions, so a number missing from the list still resolves: 40
// would give 50. With nothing greater the answer is End.
OnlineExchangeTutorial::Progress OnlineExchangeTutorial::GetNextProgress() const {
    if (_playingProgress == Progress::End) return Progress::End;
    auto next = std::find_if(_progressList.begin(), _progressList.end(),
                             [this](Progress p) { return static_cast<int>(p) > static_cast<int>(_playingProgress); });
    return next == _progressList.end() ? Progress::End : *next;
}

void OnlineExchangeTutorial::PlayProgress() {
    switch (_playingProgress) {
    case Progress::Start:
    case Progress::ListFilter: break;
    case Progress::ApplyTargetSelect: ChangeToSceneIfNeed(Screen::OnlineExchangeListScene); break;
    case Progress::ExchangeApply:
        ChangeToSceneIfNeed(Screen::ExchangeScene, ScreenLinks::hooks().storedExchangeParam());
        break;
    case Progress::ReceivedExchange:
        // The reset sits outside the title-page check, so the parameter used by the ExchangeApply
        // step is dropped on whichever page this step begins.
        ScreenLinks::hooks().resetStoredExchangeParam();
        ChangeToHomeIfNeed();
        break;
    case Progress::ChangeReceivedListScene:
    case Progress::BeforeEnd: ChangeToHomeIfNeed(); break;
    case Progress::ApplyStatusConfirm: ChangeToSceneIfNeed(Screen::OnlineExchangeRequestListScene); break;
    case Progress::End:
        ChangeToHomeIfNeed();
        SendFinished();
        break;
    }
}

void OnlineExchangeTutorial::SendFinished() {
    ShieldManager::ShowLoading({}, ShieldFade);
    auto update = std::make_shared<Model::Data::UserRegisterInfoData>();
    update->onlineTutorialFinished = true;
    // The result is ignored: stored or not, the shield goes and the deep link is checked. End is
    // not saved here, so after a failure a construction from a saved BeforeEnd sends the flag
    // again.
    UserDataManager::UpdateUserInfo(update, [](bool) {
        ShieldManager::HideLoading(ShieldFade);
        HomeScene::CheckDeepLink();
    });
}

namespace {
bool OnTitlePage() { return ScreenType::Of<TitleScene>().IsExactly(QuorSceneManager::Instance().currentScene()); }
} // namespace

void OnlineExchangeTutorial::ChangeToSceneIfNeed(Screen screen, SceneBase::SceneParamPtr param) {
    if (!OnTitlePage()) return;
    auto type = ScreenLinks::TypeOf(screen);
    if (!type || type->IsKindOf(QuorSceneManager::Instance().currentScene())) return;
    QuorSceneManager::Instance().JumpToScene(*type, std::move(param), false);
}

void OnlineExchangeTutorial::ChangeToHomeIfNeed() {
    if (!OnTitlePage()) return;
    QuorSceneManager::Instance().JumpToScene<HomeScene>(nullptr, false);
}

} // namespace Quor
