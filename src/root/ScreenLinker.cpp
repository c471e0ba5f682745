/*
 * Connects the home page, the albums, the gallery and the card finishing page to screens and
 * Twitter functions of other subsystems. Some links build the target screen's parameter and return
 * it, others open the screen or run the action themselves, so the calling side needs only plain
 * arguments and base types. Link sets all of them in one go, and the functions run later, when a
 * page calls its hook. The parameter built for a screen and the type that TypeOf gives for it have
 * to belong together.
 */
#include "root/ScreenLinker.h"

#include "app/HomeScene.h"
#include "app/ScreenLinks.h"
#include "app/SettingPopup.h"
#include "card/canvas/NameCardView.h"
#include "card/model/NameCardManager.h"
#include "collection/CollectionHooks.h"
#include "collection/ExchangeNameCardScene.h"
#include "collection/MyNameCardScene.h"
#include "core/QuorPreferencesTable.h"
#include "editor/CreateModeSelectScene.h"
#include "editor/ExportNameCardScene.h"
#include "editor/NameCardDesignCautionPopup.h"
#include "editor/tools/IdolIconPopup.h"
#include "engine/scene/Node.h"
#include "exchange/CardExchangeMethodSelectionPopup.h"
#include "exchange/ExchangeChangePopup.h"
#include "exchange/ExchangeScene.h"
#include "exchange/OnlineExchangeListScene.h"
#include "exchange/OnlineExchangeNotificationCompo.h"
#include "exchange/OnlineExchangeRequestListScene.h"
#include "exchange/OnlineExchangeResiveScene.h"
#include "exchange/OnlineExchangeTransitionPopup.h"
#include "exchange/QRReaderScene.h"
#include "gallery/DesignGalleryMenuPopup.h"
#include "gallery/DesignGalleryScene.h"
#include "gallery/GalleryHooks.h"
#include "gallery/PrintDataOutputScene.h"
#include "root/SystemManager.h"
#include "social/ExportProfileRegistPopup.h"
#include "social/MissionListScene.h"
#include "social/NameCardDescriptionInfoScene.h"
#include "social/SettingTwitterPopup.h"
#include "social/TwitterAuth.h"
#include "social/TwitterConnectScene.h"
#include "social/TwitterExchangeConfirmPopup.h"
#include "social/TwitterPostPopup.h"
#include "social/TwitterUtility.h"
#include "ui/QuorSceneManager.h"

namespace Quor {

namespace {

using Screen = ScreenLinks::Screen;

// The switch has no default label, so a compiler that checks enum switches can warn when a Screen
// value is added without a case here.
std::optional<ScreenType> TypeOf(Screen screen) {
    switch (screen) {
    case Screen::CreateModeSelectScene: return ScreenType::Of<CreateModeSelectScene>();
    case Screen::NameCardDesignCautionPopup: return ScreenType::Of<NameCardDesignCautionPopup>();
    case Screen::MyNameCardScene: return ScreenType::Of<MyNameCardScene>();
    case Screen::ExchangeNameCardScene: return ScreenType::Of<ExchangeNameCardScene>();
    case Screen::CardExchangeMethodSelectionPopup: return ScreenType::Of<CardExchangeMethodSelectionPopup>();
    case Screen::QRReaderScene: return ScreenType::Of<QRReaderScene>();
    case Screen::ExchangeScene: return ScreenType::Of<ExchangeScene>();
    case Screen::OnlineExchangeListScene: return ScreenType::Of<OnlineExchangeListScene>();
    case Screen::OnlineExchangeRequestListScene: return ScreenType::Of<OnlineExchangeRequestListScene>();
    case Screen::OnlineExchangeResiveScene: return ScreenType::Of<OnlineExchangeResiveScene>();
    case Screen::OnlineExchangeTransitionPopup: return ScreenType::Of<OnlineExchangeTransitionPopup>();
    case Screen::NameCardDescriptionInfoScene: return ScreenType::Of<NameCardDescriptionInfoScene>();
    case Screen::MissionListScene: return ScreenType::Of<MissionListScene>();
    case Screen::TwitterConnectScene: return ScreenType::Of<TwitterConnectScene>();
    case Screen::TwitterExchangeConfirmPopup: return ScreenType::Of<TwitterExchangeConfirmPopup>();
    case Screen::SettingTwitterPopup: return ScreenType::Of<SettingTwitterPopup>();
    }
    // Reached only by a value that matches no case; the caller then gets no screen type.
    return std::nullopt;
}

// The preference is typed by its caller. Reading and resetting both go through this function, so
// they cannot disagree on the type of the stored record.
Core::IPrefs<ExchangeScene::SceneParam>& StoredExchangeParam() {
    return QuorPreferences::olExchangeTutorialSceneParam<ExchangeScene::SceneParam>();
}

void LinkScreens() {
    auto& links = ScreenLinks::hooks();
    links.screenType = &TypeOf;
    // The parameter is returned as a base pointer, so the compiler does not check that it suits
    // the screen. It has to be the type the list scene expects, which here is called Param and not
    // SceneParam as in the links below.
    links.onlineExchangeListParam = [](bool isShowFilterPopup) -> SceneBase::SceneParamPtr {
        auto param = std::make_shared<OnlineExchangeListScene::Param>();
        param->isShowFilterPopup = isShowFilterPopup;
        return param;
    };
    links.onlineExchangeResiveParam = [](bool isCameHome) -> SceneBase::SceneParamPtr {
        auto param = std::make_shared<OnlineExchangeResiveScene::SceneParam>();
        param->isCameHome = isCameHome;
        return param;
    };
    links.twitterExchangeConfirmParam = [](std::int64_t userId) -> SceneBase::SceneParamPtr {
        auto param = std::make_shared<TwitterExchangeConfirmPopup::SceneParam>();
        param->userId = userId;
        return param;
    };
    links.onlineExchangeTransitionParam = [](std::string title, std::string imageName,
                                             bool closeable) -> SceneBase::SceneParamPtr {
        auto param = std::make_shared<OnlineExchangeTransitionPopup::SceneParam>();
        param->title = std::move(title);
        param->imageName = std::move(imageName);
        param->closeable = closeable;
        return param;
    };
    links.settingTwitterParam = []() -> SceneBase::SceneParamPtr {
        return std::make_shared<SettingTwitterPopup::SceneParam>();
    };
    // Hands out a new object copied from the stored value, so a scene that changes its parameter
    // does not alter the stored record.
    links.storedExchangeParam = []() -> SceneBase::SceneParamPtr {
        return std::make_shared<ExchangeScene::SceneParam>(StoredExchangeParam().GetValue());
    };
    // Resetting writes a default-constructed parameter over the record instead of removing it, so
    // a later read gets the defaults. Save follows in the same statement, because the reset should
    // also hold after a restart.
    links.resetStoredExchangeParam = [] { StoredExchangeParam().SetValue(ExchangeScene::SceneParam{}).Save(); };
}

void LinkHome() {
    auto& home = HomeScene::hooks();
    // The view is returned as a plain Component, which keeps its class out of the hook's
    // signature. setupCardView below takes that same component back and casts it to NameCardView.
    home.buildCardView = [](Engine::Node& parent, Engine::Vector2 size) -> Engine::Component* {
        Engine::Node& view = Engine::Node::Create("CardView", &parent);
        return &NameCardView::BuildTemplate(view, size);
    };
    home.setupCardView = [](Engine::Component& view, const std::string& cardId, bool hasBothSides, bool showSideA,
                            std::function<void(bool)> onLoaded) {
        auto* card = dynamic_cast<NameCardView*>(&view);
        // A component that is not a card view still gets an answer: onLoaded receives false, so a
        // page that waits for the callback is not left waiting. The callback may be empty, hence
        // the test.
        if (!card) {
            if (onLoaded) onLoaded(false);
            return;
        }
        // The save path is fixed to MyCard, so the home page can show only cards stored under that
        // path. From here on, calling onLoaded is up to Setup.
        card->Setup(cardId, NameCardManager::SavePathType::MyCard, hasBothSides, showSideA, false, std::move(onLoaded));
    };
    home.buildExchangeNotification = [](Engine::Node& parent) -> Engine::Component* {
        return &OnlineExchangeNotificationCompo::BuildTemplate(parent);
    };
    home.showExchangeNotification = [](Engine::Component& banner, const std::string& text) {
        // A component of another class is ignored without a report, unlike in setupCardView, as
        // there is no callback to answer.
        if (auto* notification = dynamic_cast<OnlineExchangeNotificationCompo*>(&banner))
            notification->ShowWithMessage(text);
    };
    // Read at each call, so the home page gets the account as it is at that moment, not as it was
    // when linked.
    home.twitterID = [] { return TwitterAuth::account().twitterID; };
    home.getTwitterUserId = [](std::function<void()> onReported) {
        // Both results are dropped: the home page learns that the request has ended, but not
        // whether it succeeded or which id came back. It can read the account through twitterID
        // afterwards.
        TwitterAuth::GetTwitterUserId([onReported = std::move(onReported)](const auto&, const auto&) {
            if (onReported) onReported();
        });
    };
    home.cleanAssets = [] { SystemManager::CleanAssets(); };

    // Gives null while there is no root manager, so the settings popup has to test the result.
    SettingPopup::hooks().notificationServices = []() -> Notification::QuorNotificationServices* {
        return SystemManager::hasInstance() ? SystemManager::Instance().notificationServices() : nullptr;
    };
}

// The albums and detail pages: the exchange card change, the print export, the gallery and Twitter.
void LinkCollection() {
    auto& collection = CollectionHooks::hooks();
    // The two card images arrive as byte buffers by value and are moved into the parameter, which
    // avoids copying them once more.
    collection.openTwitterPost = [](std::string cardId, std::string textTwitterID, CollectionHooks::Bytes front,
                                    CollectionHooks::Bytes back) {
        auto param = std::make_shared<TwitterPostPopup::SceneParam>();
        param->cardId = std::move(cardId);
        param->textTwitterID = std::move(textTwitterID);
        param->frontCard = std::move(front);
        param->backCard = std::move(back);
        TwitterPostPopup::Open(std::move(param));
    };
    // The current and the new exchange card travel together with the callback in one parameter,
    // which shares ownership of nothing but what the caller passed in.
    collection.openExchangeChangePopup = [](CollectionHooks::Card before, CollectionHooks::Card after,
                                            std::function<void()> onChangedCard) {
        auto param = std::make_shared<ExchangeChangePopup::SceneParam>();
        param->beforeExchangeCardData = std::move(before);
        param->afterExchangeCardData = std::move(after);
        param->onChangedCard = std::move(onChangedCard);
        Core::Scene::QuorSceneManager::Instance().OpenPopup<ExchangeChangePopup>(param, false, true);
    };
    // The card is moved straight into the parameter's constructor. This one changes the scene,
    // where the exchange card link above opens a popup over the page.
    collection.openPrintDataOutput = [](CollectionHooks::Card card) {
        Core::Scene::QuorSceneManager::Instance().ChangeScene<PrintDataOutputScene>(
            std::make_shared<PrintDataOutputScene::SceneParam>(std::move(card)));
    };
    collection.openDesignGalleryWithUserId = [](std::int64_t userId) { DesignGalleryScene::OpenWithUserId(userId); };
    collection.twitterScreenName = [] { return TwitterAuth::account().twitterID; };
    collection.getTwitterUserId = [](std::function<void()> onCompleted) {
        // Only the end of the request is passed on; a page that needs the results uses
        // getTwitterAccount below, which hands its callback over unwrapped and so receives both.
        TwitterAuth::GetTwitterUserId([onCompleted = std::move(onCompleted)](const auto&, const auto&) {
            if (onCompleted) onCompleted();
        });
    };
    collection.getTwitterAccount = [](CollectionHooks::TwitterAccountCallback onCompleted) {
        TwitterAuth::GetTwitterUserId(std::move(onCompleted));
    };
    collection.openIdolIconPopup = [](std::string panelTitle, CollectionHooks::IdolHistory history,
                                      std::function<void(std::int32_t)> onComplete) {
        // Translates the albums' history kind into the popup's own enum. Only Description is
        // tested, so any other value is taken as Profile, and a new kind would need a case here.
        const auto type = history == CollectionHooks::IdolHistory::Description ? IdolIconPopup::HistoryType::Description
                                                                               : IdolIconPopup::HistoryType::Profile;
        IdolIconPopup::SceneParam param;
        param.closeable = true;
        param.closeBtnView = true;
        param.type = type;
        param.panelTitle = std::move(panelTitle);
        param.onComplete = std::move(onComplete);
        IdolIconPopup::Open(param);
    };
    collection.isTwitterScreenName = [](const std::string& text) {
        // Only whether a screen name was found counts here; the name that ValidScreenName returns
        // is discarded, so the caller keeps using its own text.
        return TwitterUtility::ValidScreenName(text).has_value();
    };
    collection.openTwitter = [](const std::string& screenName) { TwitterUtility::OpenTwitter(screenName); };
}

// The create-mode menu opens the gallery's menu; the own-designs page opens the profile slots.
void LinkGallery() {
    CreateModeSelectScene::hooks().openDesignGalleryMenu = [] { DesignGalleryMenuPopup::Open(); };
    GalleryHooks::hooks().openProfileSlots = [] { NameCardDescriptionInfoScene::Open(); };
}

// The card finishing page offers the card's profile for a profile slot.
void LinkExport() {
    // The register data and the callback are moved on to the popup, while closable is passed
    // through unchanged, so the finishing page decides whether the user may dismiss it.
    ExportNameCardScene::hooks().openProfileRegister = [](ExportNameCardScene::RegisterInfo registerData,
                                                          std::function<void()> onComplete, bool closable) {
        ExportProfileRegistPopup::Open(std::move(registerData), std::move(onComplete), closable);
    };
}

} // namespace

// Each group fills tables of its own and reads none that another group fills, so their order is
// free. The hooks are assigned, so calling this again replaces the links.
void ScreenLinker::Link() {
    LinkScreens();
    LinkHome();
    LinkCollection();
    LinkGallery();
    LinkExport();
}

} // namespace Quor
