/*
 * Runs the home page, from its template through loading to the actions behind its buttons. Init
 * puts it into a neutral state with card and badges hidden, InitAsync fetches the collection count
 * and prepares the exchange card, and SceneStart then either plays the tutorial or asks for the
 * home information. That answer drives the banner, the badges, the online tutorial or deep link,
 * and the transition popup. Callbacks hold a handle to the page and check it, since the page may
 * be gone when an answer arrives. The card view, the exchange notification and the Twitter account
 * are reached through the hooks table.
 */
#include "app/HomeScene.h"

#include "api/services/CollectionService.h"
#include "api/services/HomeService.h"
#include "api/services/LoggingService.h"
#include "api/services/MyNameCardService.h"
#include "api/services/Services.h"
#include "app/AttributionManager.h"
#include "app/HomeNameCard.h"
#include "app/ProcessDeepLink.h"
#include "app/ReviewManager.h"
#include "app/ScreenLinks.h"
#include "app/SettingScene.h"
#include "app/TutorialManager.h"
#include "app/WebviewOpenHelper.h"
#include "content/UserDataManager.h"
#include "core/AsyncOperationHelper.h"
#include "core/TextDefines.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"
#include "ui/TemplateIcons.h"

using Engine::UiBuilder;
using Quor::ScreenLinks;
using Quor::ScreenTemplates;
using Quor::TemplateIcons;
using Quor::TutorialManager;
using Quor::Model::Data::UserDataManager;
using Screen = Quor::ScreenLinks::Screen;
using TutorialPoint = Quor::Services::LoggingService::TutorialPoint;

namespace {

constexpr float ShieldFade = 0.2f;
constexpr Engine::Vector2 CardViewSize{760, 460};
const std::string TwitterLabel = "Twitter";
const std::string MissionLabel = "ミッション";

template <class S>
std::shared_ptr<S> Service() {
    return Quor::Services::Services::Get<S>();
}

} // namespace

HomeScene::Hooks& HomeScene::hooks() {
    // One table for all home pages, constructed at the first call, so code that fills it does not
    // depend on the order of static initialisation.
    static Hooks table;
    return table;
}

void HomeScene::Init() {
    PageScene::Init();
    ShowCardView(false);
    if (auto* copyright = _copyrightLbl.get()) copyright->text(TextDefines::Common::copyright());
    Engine::Handle<HomeScene> self(this);
    // Connects one button to one member function. The click callback copies the handle and the
    // member pointer, so it can outlive this helper and does nothing once the page is gone. An
    // absent button is skipped.
    auto bind = [&self](const Engine::Handle<CommonButton>& button, void (HomeScene::*onClick)()) {
        if (auto* b = button.get())
            b->SetOnClick([self, onClick] {
                if (auto* page = self.get()) (page->*onClick)();
            });
    };
    bind(_createBtn, &HomeScene::OnClickCreate);
    bind(_exchangeBtn, &HomeScene::OnClickExchange);
    bind(_qrBtn, &HomeScene::OnClickQRReader);
    bind(_myAlbum, &HomeScene::OnClickMyAlbum);
    bind(_exchangedAlbum, &HomeScene::OnClickExchangedAlbum);
    bind(_settingBtn, &HomeScene::OnClickSetting);
    bind(_userInfoBtn, &HomeScene::OnClickUserInfo);
    bind(_applyExchangeListBtn, &HomeScene::OnClickApplyExchangeList);
    bind(_twitterBtn, &HomeScene::OnClickTwitter);
    bind(_missionBtn, &HomeScene::OnClickMission);
    for (auto* badge : {_notifcationBatchObj.get(), _missionBatchObj.get()})
        if (badge) badge->SetActive(false);
    // Answers from an earlier visit must not steer this one: until new ones arrive the collection
    // counts as not full and no exchange is known.
    _collectionCardReachLimit = false;
    _onlineExchange.reset();
}

void HomeScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    // A null parameter or one of another type fails the cast and leaves both flags as they were.
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) {
        _isStartFromTitle = param->isStartFromTitle;
        _isOnlineExchangeTransitionPopup = param->isOnlineExchangeTransitionPopup;
        // A later return to this history entry repeats neither.
        param->isStartFromTitle = false;
        param->isOnlineExchangeTransitionPopup = false;
    }
}

void HomeScene::InitAsync(std::function<void()> onComplete) {
    Quor::ShieldManager::ShowLoading({}, ShieldFade);
    Engine::Handle<HomeScene> self(this);
    Quor::AsyncOperationHelper::Select(Service<Quor::Services::CollectionService>()->GetCollectionsCount(),
                                       [self, onComplete](const auto& count) {
                                           // Comes before the page check, so the loading shield
                                           // also goes down when the page has gone in the
                                           // meantime.
                                           Quor::ShieldManager::HideLoading(ShieldFade);
                                           auto* page = self.get();
                                           if (!page) return Quor::AsyncOperation<>::Success();
                                           // A failed count does not hold the page back: it opens
                                           // with the limit flag still false, the buttons
                                           // unrecoloured and the card hidden, because the card
                                           // setup comes after this return.
                                           if (!count->success() || !count->result()) {
                                               // The qualified call runs the base version; an
                                               // unqualified one would enter this override again
                                               // and request the count once more.
                                               page->PageScene::InitAsync(onComplete);
                                               return Quor::AsyncOperation<>::Success();
                                           }
                                           page->_collectionCardReachLimit = count->result()->reachLimit;
                                           for (auto* button : {page->_exchangeBtn.get(), page->_qrBtn.get()}) {
                                               if (!button) continue;
                                               if (page->_collectionCardReachLimit)
                                                   button->SetButtonGrayout();
                                               else
                                                   button->SetButtonColor_Nomal();
                                           }
                                           // The common end of both paths below. It checks the
                                           // handle anew, because the card setup may finish long
                                           // after this callback returned.
                                           auto finish = [self, onComplete] {
                                               hooks().cleanAssets();
                                               if (auto* shown = self.get()) shown->PageScene::InitAsync(onComplete);
                                           };
                                           if (!UserDataManager::exchangeCardId().empty())
                                               page->SetupExchangeCard(finish);
                                           else
                                               finish();
                                           return Quor::AsyncOperation<>::Success();
                                       });
}

void HomeScene::SetupExchangeCard(std::function<void()> onComplete) {
    Engine::Handle<HomeScene> self(this);
    // The download's result is ignored: the card setup is tried either way, and its own found
    // value decides whether the card is shown.
    Quor::Services::MyNameCardService::DownloadUseExchangeCardIfNeed([self, onComplete](bool) {
        auto* page = self.get();
        auto* view = page ? page->_cardView.get() : nullptr;
        // With no page or no card view there is nothing to set up, but the completion still has to
        // run, or the waiting InitAsync would never finish.
        if (!view) {
            if (onComplete) onComplete();
            return;
        }
        auto card = UserDataManager::exchangeCard();
        // Without a card record both values are false, and setupCardView is still called with the
        // id.
        const bool bothSides = card && card->hasBothSides;
        const bool sideA = card && card->frontSide == Quor::Model::Data::FrontSide::A;
        hooks().setupCardView(*view, UserDataManager::exchangeCardId(), bothSides, sideA,
                              [self, onComplete](bool found) {
                                  if (auto* shown = self.get()) shown->ShowCardView(found);
                                  if (onComplete) onComplete();
                              });
    });
}

void HomeScene::ShowCardView(bool show) {
    if (auto* view = _cardView.get()) view->node().SetActive(show);
}

void HomeScene::SceneStart() {
    PageScene::SceneStart();
    if (_isStartFromTitle)
        if (auto* animator = _namecardAnim.get()) animator->SetTrigger(SlideInTrigger);
    auto& tutorial = TutorialManager::Instance();
    // The pending end is taken only when IsTutorial is false, as the || stops at the first true
    // operand. On this path the home information is not requested, so the banner, the badges, the
    // deep link check and the transition popup are all left out for this visit.
    if (TutorialManager::IsTutorial() || tutorial.TakePendingEnd()) {
        ProgressTutorial();
        return;
    }
    Quor::ShieldManager::ShowLoading({}, ShieldFade);
    Engine::Handle<HomeScene> self(this);
    Quor::AsyncOperationHelper::Select(Service<Quor::Services::HomeService>()->GetHomeInformation(),
                                       [self](const auto& information) {
                                           Quor::ShieldManager::HideLoading(ShieldFade);
                                           auto* page = self.get();
                                           // A failed request is passed over silently: the badges
                                           // stay hidden as Init left them, and neither the online
                                           // tutorial nor the deep link is tried.
                                           if (page && information->success() && information->result())
                                               page->OnHomeInformation(*information->result());
                                           return Quor::AsyncOperation<>::Success();
                                       });
}

void HomeScene::OnHomeInformation(const Quor::Model::Data::HomeInformationData& information) {
    // Kept beyond this call because OnClickApplyExchangeList chooses its target from it.
    _onlineExchange = information.onlineExchange.shared();
    const std::string* banner = nullptr;
    // Accepted is tested first and wins when both flags are set. Null in banner means that neither
    // holds, and then banner and badge are left alone.
    if (_onlineExchange && _onlineExchange->accepted)
        banner = &TextDefines::Home::olExchangeNotifiAccepted();
    else if (_onlineExchange && _onlineExchange->applied)
        banner = &TextDefines::Home::olExchangeNotifiApplied();
    if (banner) {
        if (auto* notification = _exchangeNotifi.get()) hooks().showExchangeNotification(*notification, *banner);
        if (auto* badge = _notifcationBatchObj.get()) badge->SetActive(true);
    }
    if (auto* badge = _missionBatchObj.get()) badge->SetActive(information.mission && information.mission->reward);
    // The two exclude each other, so a deep link cannot change the page under a running online
    // tutorial. The transition popup below is opened after either branch.
    if (TutorialManager::IsOnlineExchangeTutorial())
        ProgressOnlineTutorial();
    else
        CheckDeepLink();
    if (_isOnlineExchangeTransitionPopup)
        ScreenLinks::OpenPopup(Screen::OnlineExchangeTransitionPopup,
                               ScreenLinks::hooks().onlineExchangeTransitionParam(
                                   TextDefines::Tutorial::olExchangeTips12Title(), TransitionImage, true));
}

void HomeScene::ProgressTutorial() {
    Engine::Handle<HomeScene> self(this);
    TutorialManager::OpenTutorialImageIfHas(std::string(ClassName), [self] {
        // Tips closed by a page change leave the step to the next visit.
        auto* page = self.get();
        if (!page || page != sceneManager().currentScene()) return;
        auto& tutorial = TutorialManager::Instance();
        switch (tutorial.playingProgress()) {
        case TutorialManager::Progress::Start: break; // before the start-up ran its tutorial step: nothing to play yet
        // This step and ExchangeCard only mark the button to press. They are not completed here,
        // so returning to the page before they are completed marks it again.
        case TutorialManager::Progress::CreateMode:
            if (auto* create = page->_createBtn.get()) TutorialManager::SelectTarget(&create->node());
            break;
        case TutorialManager::Progress::ExchangeCard:
            if (auto* exchange = page->_exchangeBtn.get()) TutorialManager::SelectTarget(&exchange->node());
            break;
        // The review request hangs on the notice's callback, while the tracking and the completion
        // of the step follow directly after the OpenNotice call.
        case TutorialManager::Progress::End:
            Quor::WebviewOpenHelper::OpenNotice(false, [] { Quor::ReviewManager::RequestReviewAtTutorialEnd(); });
            Quor::AttributionManager::Instance().TrackTutorialCompleted();
            tutorial.CompleteStep();
            break;
        // A step with nothing to do on this page is completed at once.
        default: tutorial.CompleteStep(); break;
        }
    });
}

void HomeScene::ProgressOnlineTutorial() {
    Engine::Handle<HomeScene> self(this);
    TutorialManager::OpenTutorialImageIfHas(std::string(ClassName), [self] {
        auto* page = self.get();
        if (!page || page != sceneManager().currentScene()) return;
        using Online = Quor::OnlineExchangeTutorial::Progress;
        // Both steps point to the same button. BeforeEnd has no target and is completed directly;
        // in other steps nothing happens after the tips, unlike in ProgressTutorial, whose default
        // completes the step.
        if (TutorialManager::IsPlaying(Online::ReceivedExchange) ||
            TutorialManager::IsPlaying(Online::ChangeReceivedListScene)) {
            if (auto* list = page->_applyExchangeListBtn.get()) TutorialManager::SelectTarget(&list->node());
        } else if (TutorialManager::IsPlaying(Online::BeforeEnd)) {
            TutorialManager::Instance().CompleteOnlineExchangeStep();
        }
    });
}

void HomeScene::CheckDeepLink() { Quor::ProcessDeepLink::Instance().CheckAndChangeScene(); }

void HomeScene::OnPressAndroidBackKey() {
    PageScene::OnPressAndroidBackKey();
    MessagePopup::OpenApplicationQuit(std::nullopt, true);
}

// Returns true when the popup was opened, which tells the click handler to stop. The flag comes
// from the count fetched in InitAsync, so after a failed count it is false and the handlers go on.
bool HomeScene::OpenCollectionLimitIfFull() const {
    if (!_collectionCardReachLimit) return false;
    MessagePopup::OpenCollectionLimitPopup();
    return true;
}

void HomeScene::OnClickCreate() {
    // The page change is handed over as a callback, so the logging call determines when it runs.
    Quor::Services::LoggingService::LoggingTutorialPointIfNeed(
        TutorialPoint::TapCreateCard, [] { ScreenLinks::ChangeScene(Screen::CreateModeSelectScene); });
}

void HomeScene::OnClickExchange() {
    // Tested before the logging, so a tap with a full collection is not recorded as a tutorial
    // point.
    if (OpenCollectionLimitIfFull()) return;
    Quor::Services::LoggingService::LoggingTutorialPointIfNeed(
        TutorialPoint::TapExchangeCard, [] { ScreenLinks::OpenPopup(Screen::CardExchangeMethodSelectionPopup); });
}

void HomeScene::OnClickQRReader() {
    if (OpenCollectionLimitIfFull()) return;
    ScreenLinks::ChangeScene(Screen::QRReaderScene);
}

void HomeScene::OnClickMyAlbum() { ScreenLinks::ChangeScene(Screen::MyNameCardScene); }

void HomeScene::OnClickExchangedAlbum() { ScreenLinks::ChangeScene(Screen::ExchangeNameCardScene); }

void HomeScene::OnClickSetting() { sceneManager().ChangeScene<SettingScene>(); }

void HomeScene::OnClickUserInfo() { ScreenLinks::ChangeScene(Screen::NameCardDescriptionInfoScene); }

void HomeScene::OnClickApplyExchangeList() {
    if (OpenCollectionLimitIfFull()) return;
    // Everything but an accepted exchange leads to the request list, including the case where no
    // home information has arrived and the pointer is null.
    if (_onlineExchange && _onlineExchange->accepted)
        ScreenLinks::ChangeScene(Screen::OnlineExchangeResiveScene,
                                 ScreenLinks::hooks().onlineExchangeResiveParam(true));
    else
        ScreenLinks::ChangeScene(Screen::OnlineExchangeRequestListScene);
}

void HomeScene::OnClickTwitter() {
    // With an id known the page changes directly. Without one the user is asked first, and after
    // the id was fetched this method runs again from the top: a filled id now takes this branch,
    // while an empty one brings the question up again.
    if (!hooks().twitterID().empty()) {
        ScreenLinks::ChangeScene(Screen::TwitterConnectScene);
        return;
    }
    Engine::Handle<HomeScene> self(this);
    MessagePopup::OpenOKCancel(
        TextDefines::Twitter::confirmPopMessage(),
        [self] {
            hooks().getTwitterUserId([self] {
                if (auto* page = self.get()) page->OnClickTwitter();
            });
        },
        nullptr, false, true, TextDefines::Twitter::confirmPopTitle());
}

void HomeScene::OnClickMission() { ScreenLinks::ChangeScene(Screen::MissionListScene); }

void HomeScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    // The loop goes over addresses, so the visitor receives the page's own handles and not copies
    // of them.
    for (auto* button : {&_createBtn, &_exchangeBtn, &_qrBtn, &_myAlbum, &_exchangedAlbum, &_settingBtn, &_userInfoBtn,
                         &_applyExchangeListBtn, &_twitterBtn, &_missionBtn})
        v(*button);
    v(_copyrightLbl);
    v(_cardView);
    v(_namecardAnim);
    v(_exchangeNotifi);
    v(_notifcationBatchObj);
    v(_missionBatchObj);
}

namespace {

// Adds the mark as a child of the button and returns its node, so the page can switch the whole
// badge on and off. The template leaves it active; Init hides it.
Engine::Node& Badge(CommonButton& button) {
    UiBuilder badge = UiBuilder(button.node()).Child("Badge");
    badge.Anchors({1, 1}, {1, 1}).Pos(-10, -10).Size(60, 60);
    UiBuilder(TemplateIcons::Icon(badge.node(), "Mark", "icon_badge", 60).node()).Stretch();
    return badge.node();
}

} // namespace

void HomeScene::BuildTemplate(Engine::Node& root) {
    Engine::Node& content = ScreenTemplates::PageLayout(root);
    auto& page = root.AddComponent<HomeScene>();
    UiBuilder title = UiBuilder(content).Child("Title");
    title.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Pos(0, 140).Size(0, 120);
    ScreenTemplates::Label(title.node(), "Label", TextDefines::Home::footerHome(), 64, ScreenTemplates::Ink);

    // The exchange card, sliding in from the title page.
    UiBuilder card = UiBuilder(content).Child("NameCard");
    card.Pos(-420, 110).Size(CardViewSize.x, CardViewSize.y);
    auto& animator = card.Add<Engine::Animator>();
    // The card rests in Idle until SceneStart sets the trigger, which it does only on arrival from
    // the title page. SlideIn then runs once, fires its sound event at 0.1 of its 0.4 length and
    // returns to Idle.
    animator.AddState({"Idle", 0.0, false, {}, {}});
    animator.AddState({"SlideIn", 0.4, false, "Idle", {{0.1, HomeNameCard::SlideInEvent}}});
    animator.AddTrigger(SlideInTrigger, "SlideIn");
    // HomeNameCard looks for the Animator on its own node in OnCreate, so both belong on this node
    // and the Animator is added first.
    card.Add<HomeNameCard>();
    page._namecardAnim.Reset(&animator);
    // The hook may return null. The handle then stays empty, and SetupExchangeCard completes
    // without a card.
    if (auto* view = hooks().buildCardView(card.node(), CardViewSize)) page._cardView.Reset(view);

    // The online-exchange banner above the card.
    UiBuilder banner = UiBuilder(content).Child("ExchangeNotification");
    banner.Pos(-420, 400).Size(CardViewSize.x, 90);
    if (auto* notification = hooks().buildExchangeNotification(banner.node())) page._exchangeNotifi.Reset(notification);

    // The large entries beside the card, then a row of small ones.
    using T = ScreenTemplates;
    page._createBtn.Reset(
        &T::Button(content, "Create", TextDefines::Home::createNameCard(), T::Positive, 300, 250, 380, 200));
    page._exchangeBtn.Reset(
        &T::Button(content, "Exchange", TextDefines::Home::exchangeNameCard(), T::HeaderBar, 720, 250, 380, 200));
    page._qrBtn.Reset(&T::Button(content, "QRReader", "QR読み取り", T::HeaderBar, 300, 20, 380, 160));
    page._applyExchangeListBtn.Reset(
        &T::Button(content, "ApplyExchangeList", "オンライン交換", T::HeaderBar, 720, 20, 380, 160));
    // Dereferences the handle unchecked, so it has to follow the Reset of that button; the mission
    // badge likewise has to wait until the row below is built.
    page._notifcationBatchObj.Reset(&Badge(*page._applyExchangeListBtn.get()));
    // One entry of the small row. The member pointer names the page field that receives the
    // button, and the text is held by reference, so its string must outlive the loop.
    struct Small {
        const char* name;
        const std::string& text;
        Engine::Handle<CommonButton> HomeScene::*field;
    };
    const Small row[] = {
        {"MyAlbum", TextDefines::Home::subMyNameCard(), &HomeScene::_myAlbum},
        {"ExchangedAlbum", TextDefines::Home::subExchangeNameCard(), &HomeScene::_exchangedAlbum},
        {"UserInfo", TextDefines::OptionMenu::descriptionInfoText(), &HomeScene::_userInfoBtn},
        {"Twitter", TwitterLabel, &HomeScene::_twitterBtn},
        {"Mission", MissionLabel, &HomeScene::_missionBtn},
        {"Setting", TextDefines::Home::footerSetting(), &HomeScene::_settingBtn},
    };
    // Six buttons at steps of 300 land on -750, -450, -150, 150, 450 and 750, a row centred on 0
    // with gaps of 20 between the 280 wide buttons. Adding or removing an entry calls for a new
    // start value to keep it centred.
    float x = -750;
    for (const auto& entry : row) {
        (page.*entry.field).Reset(&T::Button(content, entry.name, entry.text, T::Negative, x, -300, 280, 130));
        x += 300;
    }
    page._missionBatchObj.Reset(&Badge(*page._missionBtn.get()));

    UiBuilder copyright = UiBuilder(content).Child("Copyright");
    copyright.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Pos(0, -40).Size(0, 50);
    auto& copyrightText = T::Label(copyright.node(), "Label", "", 26, T::Ink);
    // The line spans the full width, and as a raycast target it could catch touches meant for what
    // lies beneath it.
    copyrightText.raycastTarget(false);
    page._copyrightLbl.Reset(&copyrightText);
}
