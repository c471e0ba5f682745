/*
 * Turns a tap into a start-up request and a successful start-up into the change to the home page.
 * A tap runs through ClickSceneStart to StartScene or RestartScene, and both end in
 * StartSceneImpl. Its continuation triggers the card's Expand state, whose end event reaches
 * OnAnimationFinish and from there GotoHomeScene. The start-up status is read through hooks() each
 * time and not kept in the page, so a new title page sees the same state. Callbacks hold a handle
 * or look up the current page again, because the page may have gone by the time they run.
 */
#include "app/TitleScene.h"

#include "app/AnimatorEventFunctionKeeper.h"
#include "app/BackgroundManager.h"
#include "app/HomeScene.h"
#include "app/TutorialManager.h"
#include "content/DownloadImageManager.h"
#include "content/MasterDataManager.h"
#include "content/QuorCommonMaterial.h"
#include "content/QuorFrameworkMaterial.h"
#include "content/QuorIdolIconMaterial.h"
#include "content/QuorIdolMaterial.h"
#include "content/QuorMaterialVersionContentData.h"
#include "core/AsyncOperationHelper.h"
#include "core/DataHandler.h"
#include "core/QuorPreferencesTable.h"
#include "core/TextDefines.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/MessagePopup.h"
#include "ui/ObjectAnimation.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Engine::UiBuilder;
using Quor::ScreenTemplates;
using Quor::ScreenType;
using Quor::SystemStatus;

namespace {
constexpr const char* PulseTrigger = "Pulse";
constexpr const char* ResetTrigger = "Reset";
constexpr const char* ExpandTrigger = "Expand";

TitleScene* CurrentTitle() {
    auto* page = Quor::Core::Scene::QuorSceneManager::Instance().currentScene();
    // The exact type check is what makes the static_cast valid; any other current page, or none,
    // gives null.
    return ScreenType::Of<TitleScene>().IsExactly(page) ? static_cast<TitleScene*>(page) : nullptr;
}
} // namespace

TitleScene::Hooks& TitleScene::hooks() {
    static Hooks table;
    return table;
}

// A new page only stores the mode and waits for a tap. A title page that is already open acts at
// once, and its own _startMode stays as it was.
void TitleScene::Open(StartMode startMode) {
    auto* title = CurrentTitle();
    if (!title) {
        sceneManager().JumpToScene<TitleScene>(std::make_shared<SceneParam>(startMode));
        return;
    }
    if (startMode == StartMode::Retry)
        title->RetryScene();
    else if (startMode == StartMode::Restart)
        title->RestartScene();
}

void TitleScene::Init() {
    // The handle resolves to null once the page is destroyed, so each callback checks it before
    // touching the page.
    Engine::Handle<TitleScene> self(this);
    if (auto* input = _baseInput.get())
        input->SetOnClick([self] {
            if (auto* page = self.get()) page->OnTap();
        });
    PlayFade("fade_in");
    PageScene::Init();
    if (auto* copyright = _copyrightLbl.get()) copyright->text(TextDefines::Common::copyright());
    if (auto* keeper = _functionKeeper.get())
        keeper->animatorEventAction = [self] {
            if (auto* page = self.get()) page->OnAnimationFinish();
        };
    if (auto* clear = _cacheClearButton.get())
        clear->SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickCacheClear();
        });
    if (auto* touch = _touchStartText.get()) {
        touch->text(TouchToStart);
        // A title page can also open while the start-up is running or done; the prompt would then
        // invite a tap that StartScene ignores.
        touch->node().SetActive(hooks().status() == SystemStatus::NotInitialized);
    }
}

void TitleScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // A missing parameter, or one of another type, counts as None, so the next tap takes the plain
    // start and drops no materials.
    _startMode = param ? param->startMode : StartMode::None;
    if (BackgroundManager::hasInstance())
        if (auto* gear = BackgroundManager::Instance().gearAnimator()) gear->SetTrigger(PulseTrigger);
}

void TitleScene::OnTap() {
    if (auto* touch = _touchStartText.get())
        if (auto* pulse = touch->node().GetComponent<Engine::Animator>()) pulse->SetTrigger(PulseTrigger);
    // Hidden before the start, so that no new cache clear can be asked for here while the
    // initialisation works with the same data.
    if (auto* clear = _cacheClearButton.get()) clear->node().SetActive(false);
    ClickSceneStart();
}

void TitleScene::ClickSceneStart() {
    // Only Restart drops the materials first. None and Retry both take the plain start; the
    // special handling of Retry lies in Open, not in the tap.
    if (_startMode == StartMode::Restart)
        RestartScene();
    else
        StartScene();
}

void TitleScene::StartScene() {
    // Repeated taps end here: the first one moves the status on, and a second finds Initializing
    // or Initialized and does nothing.
    if (hooks().status() == SystemStatus::NotInitialized) StartSceneImpl();
}

void TitleScene::RestartScene() {
    // One initialisation at a time: the running one is not dropped, nor its materials.
    if (hooks().isInitializing()) return;
    // A card left expanded by an earlier run goes back to Idle, so that Expand can play again
    // after the new start-up.
    if (auto* card = _namecardAnimator.get()) card->SetTrigger(ResetTrigger);
    PlayFade("fade_in");
    // The reset must come before StartSceneImpl: run afterwards, it would drop images that the new
    // initialisation may already have loaded.
    hooks().reset();
    StartSceneImpl();
}

void TitleScene::RetryScene() {
    if (hooks().status() == SystemStatus::Initialized)
        GotoHomeScene();
    else
        RestartScene();
}

void TitleScene::StartSceneImpl() {
    // The start is requested before the status is read below. If the request moves the status on,
    // the prompt disappears in this same call; read first, the status would still be
    // NotInitialized and the prompt would stay.
    auto initialization = hooks().initData();
    // Shown only while the start-up has not begun.
    if (auto* touch = _touchStartText.get()) touch->node().SetActive(hooks().status() == SystemStatus::NotInitialized);
    // Without an operation there is nothing to wait for, so the page stays as it is.
    if (!initialization) return;
    // A failure has been shown by whoever reported it; the page stays.
    Quor::AsyncOperationHelper::Select(initialization, [](const auto& operation) {
        // The lambda captures no page; PlayChangeSceneAnimation looks up the current one, which
        // may differ from the page that began the start-up.
        if (operation->success()) PlayChangeSceneAnimation();
        // Success is returned after a failed start-up too, so the failure goes no further along
        // this chain.
        return Quor::AsyncOperation<>::Success();
    });
}

void TitleScene::PlayChangeSceneAnimation() {
    auto* title = CurrentTitle();
    auto* card = title ? title->_namecardAnimator.get() : nullptr;
    // An absent or inactive card would not deliver the end event that leads home, so the page
    // changes directly instead of waiting for it.
    if (!card || !card->node().activeInHierarchy()) {
        GotoHomeScene();
        return;
    }
    card->SetTrigger(ExpandTrigger);
}

void TitleScene::OnAnimationFinish() {
    PlayFade("fade_out");
    GotoHomeScene();
}

void TitleScene::GotoHomeScene() {
    // The online-exchange tutorial leads on from the title page by itself.
    if (Quor::TutorialManager::IsOnlineExchangeTutorial()) return;
    sceneManager().ChangeScene<HomeScene>(std::make_shared<HomeScene::SceneParam>(true));
}

void TitleScene::PlayFade(const char* key) {
    if (auto* fade = _fadeIn.get()) fade->Play(key);
}

void TitleScene::OnClickCacheClear() {
    MessagePopup::OpenOKCancel(
        "キャッシュクリアを行いますか？\n\n再度データのダウンロードが必要となりますが、\nキャッシュクリアを行うことで\nプ"
        "レイ中の異常が解消される場合があります。",
        [] {
            // The data is deleted before the completion message opens. Cancelling has no callback
            // and leaves everything in place.
            ClearCache();
            MessagePopup::OpenOK("キャッシュクリア完了", "キャッシュクリアを行いました。");
        },
        nullptr, false, true, "キャッシュクリア");
}

void TitleScene::ClearCache() {
    using namespace Quor;
    using Core::tools::DataHandler;
    // Files that cannot be deleted are left as they are.
    Model::Data::QuorMaterialVersionContentData::Delete();
    QuorCommonMaterial::Instance().DeleteAllData();
    QuorFrameworkMaterial::Instance().DeleteAllData();
    QuorIdolIconMaterial::Instance().DeleteAllData();
    QuorIdolMaterial::Instance().DeleteAllData();
    for (const auto& file : DataHandler::GetSavedSecureFiles(Model::Data::MasterDataManager::FOLDER_NAME, ".data"))
        DataHandler::DeleteFile(file);
    // The recorded versions go back to 0 together with the files; otherwise they would still name
    // content that has just been deleted.
    QuorPreferences::downloadedContentVersion().SetValue(0).Save();
    QuorPreferences::downloadedMasterDataVersion().SetValue(0).Save();
    DownloadImageManager::RemoveAll();
}

// Lists the handles that BuildTemplate sets, base class first. A new template handle has to be
// added here as well.
void TitleScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_copyrightLbl);
    v(_namecardAnimator);
    v(_functionKeeper);
    v(_fadeIn);
    v(_baseInput);
    v(_cacheClearButton);
    v(_touchStartText);
}

void TitleScene::BuildTemplate(Engine::Node& root) {
    Engine::Node& content = ScreenTemplates::PageLayout(root);
    auto& page = root.AddComponent<TitleScene>();

    // The whole page takes the tap; "TOUCH TO START" lies on it.
    UiBuilder input = UiBuilder(content).Child("BaseInput");
    input.Stretch();
    // The fill has alpha 0: it is invisible but gives the full-page button a graphic that taps can
    // hit.
    ScreenTemplates::Fill(input.node(), {1, 1, 1, 0});
    input.node().AddComponent<Engine::Button>();
    auto& tapArea = input.Add<CommonButton>();
    tapArea.allowButtonAnimation = false;
    page._baseInput.Reset(&tapArea);

    UiBuilder card = UiBuilder(content).Child("NameCard");
    // Content coordinates run from -420 to 420; the card stays above "TOUCH TO START".
    card.Pos(0, 120).Size(840, 480);
    // The card is a later sibling of BaseInput and lies over it. With raycasts off for its face
    // and logo, a tap on the card still reaches the page button.
    ScreenTemplates::Fill(card.node(), ScreenTemplates::PanelFace).raycastTarget(false);
    ScreenTemplates::Label(card.node(), "Logo", "Quor", 160, ScreenTemplates::HeaderBar).raycastTarget(false);
    auto& cardAnimator = card.Add<Engine::Animator>();
    cardAnimator.AddState({"Idle", 0.0, false, {}, {}});
    // The event sits at the very end of the state, at 0.6 s, and reaches OnAnimationFinish through
    // the keeper added below. No follow-up state is given, so the card stays expanded until Reset.
    cardAnimator.AddState(
        {"Expand", ExpandLength, false, {}, {{ExpandLength, AnimatorEventFunctionKeeper::EventName}}});
    cardAnimator.AddTrigger(ResetTrigger, "Idle");
    cardAnimator.AddTrigger(ExpandTrigger, "Expand", "Idle");
    page._namecardAnimator.Reset(&cardAnimator);
    page._functionKeeper.Reset(&card.Add<AnimatorEventFunctionKeeper>());

    UiBuilder touch = UiBuilder(input.node()).Child("TouchToStart");
    // Measured from the bottom edge, the prompt covers 190 to 280, which is -230 to -140 in
    // content coordinates. The card's lower edge is at 120 - 240 = -120, which leaves a gap of 20.
    touch.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Pos(0, 190).Size(0, 90);
    auto& touchText = ScreenTemplates::Label(touch.node(), "Label", TouchToStart, 56, ScreenTemplates::Ink);
    touchText.raycastTarget(false);
    auto& pulse = touchText.node().AddComponent<Engine::Animator>();
    pulse.AddState({"Idle", 0.0, false, {}, {}});
    // The pulse lasts 0.3 s and returns to Idle by itself, so each tap can trigger it again.
    pulse.AddState({"Pulse", 0.3, false, "Idle", {}});
    pulse.AddTrigger(PulseTrigger, "Pulse");
    page._touchStartText.Reset(&touchText);

    // In the bottom-right corner, inside the screen and clear of the centred copyright line.
    page._cacheClearButton.Reset(&ScreenTemplates::Button(content, "CacheClear", "キャッシュクリア",
                                                          ScreenTemplates::Negative, 680, -365, 380, 90));

    UiBuilder copyright = UiBuilder(content).Child("Copyright");
    copyright.Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Pos(0, 30).Size(900, 60);
    // Created empty; Init fills in the text when the page opens.
    auto& copyrightText = ScreenTemplates::Label(copyright.node(), "Label", "", 28, ScreenTemplates::Ink);
    copyrightText.raycastTarget(false);
    page._copyrightLbl.Reset(&copyrightText);
}
