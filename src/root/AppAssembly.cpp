/*
 * Fills the hook tables of the lower layers with functions that call up into the app, then
 * registers the screens, makes the managers and opens the first page. Start creates the root
 * manager, whose creation runs Install, and only then looks up the background template and the
 * first screen. Links that need the root manager fetch it when they are called, so linking can run
 * before it is ready. The quit flag is shared state: the quit hook raises it, quitRequested
 * reports it and LinkLayers clears it.
 */
#include "root/AppAssembly.h"

#include "api/net/ErrorHandler.h"
#include "api/net/HttpErrorHandlingFilter.h"
#include "api/net/NetConfig.h"
#include "api/records/RecordHooks.h"
#include "api/services/ConnectionService.h"
#include "api/services/LoggingService.h"
#include "api/services/MyNameCardService.h"
#include "api/services/Services.h"
#include "api/services/SystemService.h"
#include "app/AppScreens.h"
#include "app/BackgroundManager.h"
#include "app/BanPopup.h"
#include "app/HomeScene.h"
#include "app/LaunchScene.h"
#include "app/MaintenancePopup.h"
#include "app/QuorNotificationServices.h"
#include "app/StartService.h"
#include "app/TitleScene.h"
#include "app/TutorialManager.h"
#include "card/canvas/NameCardCapturing.h"
#include "card/canvas/NameCardObject.h"
#include "card/canvas/NameCardView.h"
#include "card/model/CanvasManager.h"
#include "card/model/NameCardCache.h"
#include "collection/CollectionScreens.h"
#include "collection/ExchangeNameCardScene.h"
#include "collection/PreviewNameCardPopup.h"
#include "content/ContentScreens.h"
#include "content/MasterDataManager.h"
#include "content/UserDataManager.h"
#include "core/ApplicationConfig.h"
#include "core/AsyncOperationHelper.h"
#include "core/DataHandler.h"
#include "core/Hook.h"
#include "core/ProcessState.h"
#include "core/QuorInput.h"
#include "core/QuorPreferencesTable.h"
#include "core/TextDefines.h"
#include "editor/CreateNameCardScene.h"
#include "editor/EditorScreens.h"
#include "editor/ExportNameCardScene.h"
#include "editor/ObjectBaseParameterHelper.h"
#include "editor/tools/CreateCardSettingScene.h"
#include "editor/tools/EditorToolsScreens.h"
#include "editor/tools/MaterialObjectPickerWindow.h"
#include "engine/device/CurlWebView.h"
#include "engine/device/NetworkReachability.h"
#include "engine/device/UrlOpener.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/Node.h"
#include "exchange/ExchangeScreens.h"
#include "exchange/OnlineExchangeRequestListScene.h"
#include "gallery/GalleryScreens.h"
#include "root/CardCacheLinker.h"
#include "root/ScreenLinker.h"
#include "root/SystemManager.h"
#include "social/AuthorInfo.h"
#include "social/SocialScreens.h"
#include "ui/EventSystemManager.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ShieldManager.h"
#include "ui/TapEffect.h"
#include "ui/UiHooks.h"
#include "ui/UiScreens.h"

#include <atomic>
#include <cstdio>

namespace Quor {

namespace {

// Atomic, so a quit raised on one thread is seen by a loop that polls on another.
std::atomic<bool> g_quit{false};

// Asks the registry at each call, so the hooks keep no service pointer of their own between calls.
template <class S>
std::shared_ptr<S> Service() {
    return Services::Services::Get<S>();
}

// The lookup of a screen class that a lower layer names.
template <class T>
std::optional<ScreenType> ScreenOf() {
    return ScreenType::Of<T>();
}

// Core: quitting, the storage-full dialog, the input gate.
void LinkCore() {
    auto& quit = ApplicationConfig::hooks();
    quit.showLoading = [] { ShieldManager::ShowLoading({}, 0); };
    quit.hideLoading = [] { ShieldManager::HideLoading(0, 0); };
    // The result is not looked at: onFinished runs after a failed deletion too, so a server that
    // cannot be reached does not hold up quitting. The callback must not be empty, as it is called
    // without a test.
    quit.deleteConnection = [](std::function<void()> onFinished) {
        AsyncOperationHelper::Select(Service<Services::ConnectionService>()->DeleteConnection(),
                                     [onFinished = std::move(onFinished)](const std::shared_ptr<AsyncOperation<>>&) {
                                         onFinished();
                                         return AsyncOperation<>::Success();
                                     });
    };
    // Only raises the flag. Nothing is torn down here; the main loop sees the flag through
    // quitRequested and ends by itself.
    quit.quit = [] { g_quit = true; };

    // The lambda captures nothing, so it can be queued and run after the failed write has
    // returned.
    Core::tools::DataHandler::hooks().openStorageErrorPopup = [] {
        auto open = [] { MessagePopup::OpenApplicationQuit(TextDefines::Error::StorageError(), false); };
        // A synchronous write on a worker thread reports here too; screens open on the main thread.
        if (Engine::MainThread::IsMainThread())
            open();
        else
            Engine::MainThread::Post(open);
    };

    QuorInput::hooks().isInputEnabled = [] { return EventSystemManager::isEnable(); };
}

// Screen toolkit: the tutorial locks, the card cache's stop before a page change, the card
// editor's parameter windows, the URL opener, the pages it jumps to.
void LinkUi() {
    auto& ui = UiHooks::hooks();
    ui.isTutorial = [] { return TutorialManager::IsTutorial(); };
    ui.isOnlineExchangeTutorial = [] { return TutorialManager::IsOnlineExchangeTutorial(); };
    ui.beforePageChange = [] { NameCardCache::ForceStopAllLoadingFile(); };
    ui.closeAllParameterPopups = [] { ObjectBaseParameterHelper::CloseAllParameterPopup(); };
    ui.openUrl = [](const std::string& url) { Engine::Device::UrlOpener::Open(url); };
    // Gives null while there is no root manager, so users of this hook have to test the result.
    ui.rootObject = []() -> Engine::Node* {
        return SystemManager::hasInstance() ? &SystemManager::Instance().node() : nullptr;
    };
    // The address of ScreenOf is stored, not its result. LinkLayers runs before RegisterScreens,
    // so the screen type has to be looked up when the hook is called, not at this point.
    ui.homeScene = &ScreenOf<HomeScene>;
    ui.titleScene = &ScreenOf<TitleScene>;
    ui.exchangeNameCardScene = &ScreenOf<ExchangeNameCardScene>;
    ui.onlineExchangeRequestListScene = &ScreenOf<OnlineExchangeRequestListScene>;
}

// Records: the idol master table and the user's exchange card.
void LinkRecords() {
    using Model::Data::MasterDataManager;
    auto& records = Model::Data::RecordHooks::hooks();
    records.idolRows = [] { return MasterDataManager::StoredIdolRows(); };
    records.defaultIdol = [] { return MasterDataManager::GetDefaultIdolData(); };
    records.isExchangeCard = [](const Model::Data::MycardInfoData& card) {
        return Model::Data::UserDataManager::IsExchangeCard(card);
    };
}

// Card views: the full-screen preview of the card collection.
void LinkCardViews() {
    // The rectangle, list and callback arrive by value and are moved on, so the caller's list need
    // not outlive this call.
    NameCardView::hooks().openPreview = [](bool isFront, Engine::Handle<Engine::RectTransform> nameCardRect,
                                           std::vector<NameCardView::PreviewItem> previewList, int previewIndex,
                                           NameCardView::OnPreviewChangedIndex onPreviewChangedIndex) {
        PreviewNameCardPopup::Open(isFront, std::move(nameCardRect), std::move(previewList), previewIndex,
                                   std::move(onPreviewChangedIndex));
    };
}

// HTTP client: the app configuration and clocks, the notices of the start-up subsystem, the title
// page and its restart, the card editor's pages, the error-message table, and the filter's login
// and fingerprint refresh through the service registry.
void LinkNet() {
    using Net::Http::ErrorHandler;
    Net::Http::NetConfig::LinkAppConfiguration();
    auto& errors = ErrorHandler::hooks();
    errors.openBan = [] { BanPopup::Open(); };
    errors.openMaintenance = [](const std::string& message) { MaintenancePopup::Open(message); };
    errors.retryTitle = [] { TitleScene::Open(TitleScene::StartMode::Retry); };
    // An unknown code gives nullopt, while a known row with no title or message gives empty
    // strings. The caller can thus tell "no such message" from "a message with blank parts".
    errors.findErrorMessage = [](std::int32_t code) -> std::optional<ErrorHandler::ErrorMessage> {
        auto row = Model::Data::MasterDataManager::FindErrorMessage(code);
        if (!row) return std::nullopt;
        return ErrorHandler::ErrorMessage{row->code, row->title.value_or(""), row->message.value_or("")};
    };
    errors.isInternetNotReachable = [] { return Engine::Device::NetworkReachability::IsNotReachable(); };
    errors.titleScene = &ScreenOf<TitleScene>;
    // The editing page and the export page both count as the design editor, so the error handler
    // gets the same answer on either.
    errors.isDesignEditorScene = [](const ScreenType& page) {
        return page == ScreenType::Of<CreateNameCardScene>() || page == ScreenType::Of<ExportNameCardScene>();
    };

    auto& filter = Net::Http::Filters::HttpErrorHandlingFilter::hooks();
    // Both refreshes return the service's operation instead of waiting for it here, which leaves
    // the filter to continue when it ends.
    filter.getConnection = [] { return Service<Services::ConnectionService>()->GetConnection(); };
    filter.postSystemData = [](std::vector<std::uint8_t> certificate) {
        return Service<Services::SystemService>()->PostSystemData(std::move(certificate));
    };
}

// Null while there is no root manager, and otherwise whatever that manager holds, which may also
// be null. The user id link below tests for it, and the start-up link passes the null on.
Notification::QuorNotificationServices* Notifications() {
    return SystemManager::hasInstance() ? SystemManager::Instance().notificationServices() : nullptr;
}

// Services and content: the tutorial state, the card store, the user data store.
void LinkServices() {
    Services::LoggingService::hooks().isTutorial = [] { return TutorialManager::IsTutorial(); };
    // This table is filled in two places: the tutorial state here, and the card store and exchange
    // card entries in CardCacheLinker::Link. An entry added to it belongs in one of the two.
    Services::CardCacheHooks::hooks().isOnlineExchangeTutorial = [] {
        return TutorialManager::IsOnlineExchangeTutorial();
    };
    CardCacheLinker::Link();
    // An id that arrives while there is no notification facade is dropped, not kept for later.
    Model::Data::UserDataManager::hooks().setNotificationUserId = [](const std::string& userId) {
        if (auto* notifications = Notifications()) notifications->SetUserId(userId);
    };
}

// Start-up: the title page drives the root manager's initialisation, which reaches the
// notification facade and the linked Twitter account.
void LinkStartUp() {
    auto& title = TitleScene::hooks();
    // These four call Instance without the hasInstance test used by other links. They rely on the
    // root manager being there before the title page runs, which Start ensures by creating it
    // before it jumps to a page.
    title.status = [] { return SystemManager::Instance().status(); };
    title.initData = [] { return SystemManager::Instance().InitData(); };
    title.isInitializing = [] { return SystemManager::Instance().isInitializing(); };
    title.reset = [] { SystemManager::Instance().Reset(); };
    auto& start = StartService::hooks();
    start.notificationServices = [] { return Notifications(); };
    // Reading the stored record can throw, and an exception leaving this hook would break off the
    // start-up step that asked for the id.
    start.twitterUserId = []() -> std::string {
        try {
            return QuorPreferences::twitterAuthorInfo<AuthorInfo>().GetValue().twitterUserID;
        } catch (const std::exception&) {
            return ""; // an unreadable record links no account
        }
    };
}

// Card canvas: the live card closes the material picker when an object takes the focus; the
// canvas store renders missing previews with the root manager's capture object.
void LinkCanvas() {
    // The capture object belongs to the root manager and is fetched for each capture; with no root
    // manager, a null pointer is passed to CaptureFullSize. The record is a copy of its own, moved
    // along to the capture.
    CanvasManager::hooks().captureFullSize = [](CanvasManager::EditingData record, bool hasBack) {
        auto* capturing = SystemManager::hasInstance() ? SystemManager::Instance().capturing() : nullptr;
        return NameCardCapturing::CaptureFullSize(capturing, std::move(record), hasBack);
    };
    LiveCardHooks::hooks().closeMaterialPicker = [] {
        auto& screens = Core::Scene::QuorSceneManager::Instance();
        // Tests first, so that focusing an object while the picker is already closed does not
        // close it a second time.
        if (!screens.IsWindowClose<MaterialObjectPickerWindow>()) MaterialObjectPickerWindow::CloseWindow();
    };
    // The card set-up page opens the editor above it on the prepared card.
    CreateCardSettingScene::hooks().openEditor = [](CreateCardSettingScene::EditorParam editor) {
        // Repacks the set-up page's parameter into the editor's own type, so the set-up page need
        // not know the editor's scene class. Card data and profile are moved, since the editor
        // parameter is a copy owned by this call.
        auto param = std::make_shared<CreateNameCardScene::SceneParam>();
        param->nameCardData = std::move(editor.nameCardData);
        param->profile = std::move(editor.profile);
        param->isCardReachLimit = editor.isCardReachLimit;
        // Both flags are fixed because this link serves one route only: a new design coming from
        // the set-up page.
        param->isOpenFromCreateCardSetting = true;
        param->isNewDesign = true;
        param->useProfileIndex = editor.useProfileIndex;
        Core::Scene::QuorSceneManager::Instance().ChangeScene<CreateNameCardScene>(param);
    };
}

} // namespace

// Clears the flag first, so a run that starts after an earlier quit in the same process does not
// stop at once. The hooks are assigned rather than added to, so linking again replaces them.
void AppAssembly::LinkLayers() {
    g_quit = false;
    LinkCore();
    LinkUi();
    LinkRecords();
    LinkCardViews();
    LinkNet();
    LinkServices();
    LinkStartUp();
    ScreenLinker::Link();
    LinkCanvas();
}

// The namespace in front of each call matters: a plain RegisterScreens inside this function would
// name the function itself and recurse without end.
void AppAssembly::RegisterScreens() {
    Ui::RegisterScreens();
    Content::RegisterScreens();
    App::RegisterScreens();
    Collection::RegisterScreens();
    Editor::RegisterScreens();
    EditorTools::RegisterScreens();
    Exchange::RegisterScreens();
    Gallery::RegisterScreens();
    Social::RegisterScreens();
}

void AppAssembly::Install() {
    // Links come first so that a hook is already set if registering a screen or creating a manager
    // calls it. The managers come last, when every subsystem has registered its screens.
    LinkLayers();
    RegisterScreens();
    Ui::CreateManagers();
#ifndef NDEBUG
    // Runs after the three steps above, so a hook set by any of them is not reported. Debug builds
    // list each unset hook by name on stderr and carry on; with NDEBUG defined the check is left
    // out.
    for (const auto& name : Core::HookBase::UnsetNames())
        std::fprintf(stderr, "quor: the composition root left hook %s unset\n", name.c_str());
#endif
}

SystemManager& AppAssembly::Start() {
    // A second call changes nothing: no new root node, no second background and no jump back to
    // the first page.
    if (SystemManager::hasInstance()) return SystemManager::Instance();
    // Adding the component creates the root manager and so runs Install. The screens and hooks are
    // therefore in place for the lookups below, which must not move above this line.
    auto& root = TapEffect::BuildOn(Engine::Node::Create("SystemManager")).AddComponent<SystemManager>();
    // The background lives under every page for the whole run.
    if (!BackgroundManager::hasInstance())
        if (auto* background = Engine::TemplateRegistry::Instantiate(std::string(BackgroundManager::TemplateName)))
            background->PersistForProcess();
    // If no screen is registered under that name, no page is opened, but the root manager is still
    // returned.
    if (auto first = ScreenType::Find(FirstPage())) Core::Scene::QuorSceneManager::Instance().JumpToScene(*first);
    return root;
}

std::string_view AppAssembly::FirstPage() { return LaunchScene::ClassName; }

// Both settings are replaced as a whole, so a CA file from an earlier call cannot stay paired with
// a new origin. The HTTP client and the web views must get the same pair, or one would accept a
// server that the other refuses.
void AppAssembly::TrustServer(const std::string& caFile, const std::string& origin) {
    Net::Http::NetConfig::settings() = {caFile, origin};
    // Web pages of the app server are checked against the same CA.
    Engine::Device::CurlWebView::Configure({caFile, origin});
}

// Reading does not clear the flag, so repeated polls keep giving true until LinkLayers runs again.
bool AppAssembly::quitRequested() { return g_quit; }

} // namespace Quor
