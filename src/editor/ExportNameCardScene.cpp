/*
 * Shows a finished canvas with its profile and name, and turns it into a registered card through a
 * chain of asynchronous steps. OnClickCreate starts the chain, and each callback calls the next
 * method, from the QR override and capture through registration, uploads and local saves to the
 * home page. The steps share _cardId, the captured sides and _registerInfo, so their order
 * matters. _isFinishing locks the page meanwhile, and BackToIdle releases it when a step fails.
 * Callbacks hold a Handle instead of a bare pointer and stop when the page is gone.
 */
#include "editor/ExportNameCardScene.h"

#include "api/records/AccountRecords.h"
#include "api/records/ProfileRecords.h"
#include "api/services/MycardService.h"
#include "api/services/Services.h"
#include "app/HomeScene.h"
#include "app/ReviewManager.h"
#include "app/TutorialManager.h"
#include "card/canvas/EditableCanvasTwoSidesView.h"
#include "card/model/CanvasManager.h"
#include "card/model/NameCardManager.h"
#include "card/records/NameCardData.h"
#include "collection/ProfileViewForOption.h"
#include "content/UserDataManager.h"
#include "core/AsyncOperationHelper.h"
#include "core/QuorPreferencesTable.h"
#include "core/TextDefines.h"
#include "editor/CreateNameCardScene.h"
#include "engine/io/Ulid.h"
#include "engine/scene/LayoutGroup.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"
#include "ui/TapEffect.h"
#include "ui/TextInputObject.h"

#include <utility>

using Quor::AsyncOperation;
using Quor::AsyncOperationHelper;
using Quor::NameCardObject;
using Quor::ScreenTemplates;
using Quor::ShieldManager;
using Quor::Model::Data::UserDataManager;
using ExportNameCard = TextDefines::ExportNameCard;

namespace {

std::string NewUlid() { return Engine::Io::Ulid::NewUlid().ToString(); }

using RegisterResponse = std::shared_ptr<Quor::Model::Data::MycardRegisterResponseData>;
using CountResponse = std::shared_ptr<Quor::Model::Data::CardCountData>;

std::shared_ptr<Quor::Services::MycardService> Mycards() {
    return Quor::Services::Services::Get<Quor::Services::MycardService>();
}

// Runs then(operation) once the operation has ended, whatever its outcome.
template <class Operation, class Then>
void After(std::shared_ptr<Operation> operation, Then then) {
    // The callback receives the finished operation itself and must test success() before it reads
    // result(). The operation that Select returns is dropped, so nothing can wait on the callback.
    AsyncOperationHelper::Select(
        std::move(operation),
        [then = std::move(then)](std::shared_ptr<Operation> done) mutable -> std::shared_ptr<AsyncOperation<>> {
            then(done);
            return AsyncOperation<>::Success();
        });
}

} // namespace

// One instance serves all pages and is built on first use, so a link made once holds for every
// later export page.
ExportNameCardScene::Hooks& ExportNameCardScene::hooks() {
    static Hooks current;
    return current;
}

SceneBase::SceneParamPtr ExportNameCardScene::GetCommonMenuWindowParam() {
    // During the tutorial the menu bar shows the title alone, so the home button offers no way out
    // of the guided step.
    const auto type = Quor::TutorialManager::IsTutorial() ? CommonMenuWindow::ShowType::OnlyTitle
                                                          : CommonMenuWindow::ShowType::TitleAndHome;
    return std::make_shared<CommonMenuWindow::SceneParam>(type, ExportNameCard::exportSceneTitle());
}

void ExportNameCardScene::Init() {
    PageScene::Init();
    if (NameCardObject* card = _nameCard.get()) card->rectTransform().localPosition(CANVAS_HIDE_POS);
    const Engine::Handle<ExportNameCardScene> self(this);
    if (CommonButton* back = _backBtn.get())
        back->SetText(TextDefines::Common::back()).SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickBack();
        });
    if (CommonButton* create = _createBtn.get())
        create->SetText(ExportNameCard::exportCompleteButton()).SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickCreate();
        });
}

void ExportNameCardScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // Without a canvas the page stays unfilled. OnClickCreate tests the same two conditions again,
    // so the create button does nothing in that state.
    if (!_param || !_param->cardCanvas) return;
    const auto& canvas = *_param->cardCanvas;
    _fileName = canvas.fileName;
    if (auto* name = _cardName.get()) name->text(canvas.titleText);
    if (auto* form = _profileView.get()) {
        // The default profile only fills the form when none was passed. RequestAndUploadCard tests
        // _param->profile itself and then leaves the record's profile unset, so the default is not
        // registered.
        auto full = _param->profile ? _param->profile->GetFullSNSData()
                                    : Quor::Model::Data::ProfileInfoData::GetDefault()->GetFullSNSData();
        form->Setup(full, false, true, OpenCanvasType::None);
    }
    if (NameCardObject* card = _nameCard.get()) {
        // This data feeds the live card that is captured later. The preview below gets a separate
        // NameCardData, because the side setting is applied to that one alone.
        auto live = std::make_shared<Quor::Model::Data::NameCardData>(&canvas);
        card->SetCurrentFileName(canvas);
        card->SetUp(live, canvas.isShowingFront);
        card->rectTransform().localPosition(CANVAS_HIDE_POS);
    }
    // The preview counts side B only when the user put something there: a side holding only the
    // automatic copyright notice is left out, as the registration leaves it out.
    auto preview = std::make_shared<Quor::Model::Data::NameCardData>(&canvas);
    preview->nameCardSerializeData->ApplySideSetting(canvas.exportBothSides());
    if (auto* view = _cardCanvasPreview.get()) view->Setup(*preview);
}

void ExportNameCardScene::OnPressAndroidBackKey() { BackScene(); }

void ExportNameCardScene::OnClickBack() { BackScene(); }

void ExportNameCardScene::BackScene() {
    // Leaving is refused while the chain runs. The flag is not cleared after a successful export
    // either, so back stays blocked behind the completion message and the profile offer.
    if (_isFinishing || !_param) return;
    // The editor receives the same shared canvas, profile and history objects this page was given,
    // not rebuilt ones, so undo can continue where it stopped. A name typed on this page is not
    // handed back.
    auto param = std::make_shared<CreateNameCardScene::SceneParam>();
    param->nameCardData = _param->cardCanvas;
    param->profile = _param->profile;
    param->undoRedoStacks = _param->undoRedoStacks;
    param->isNewDesign = _param->isNewDesign;
    param->useProfileIndex = _param->useProfileIndex;
    sceneManager().ChangeScene<CreateNameCardScene>(param);
}

// The one answer to whether side B counts, used alike for the QR override, the capture and the raw
// image check, so that these steps agree. It is false without a canvas.
bool ExportNameCardScene::hasBack() const {
    return _param && _param->cardCanvas && _param->cardCanvas->exportBothSides();
}

// ---- the finishing chain

void ExportNameCardScene::OnClickCreate() {
    // A second press while the chain runs ends here. The later steps read _param and its canvas
    // without testing them again, so they depend on this check.
    if (_isFinishing || !_param || !_param->cardCanvas || !_nameCard.get()) return;
    _isFinishing = true;
    // The id has to exist before the QR step, which receives it. Every press makes a new one, so a
    // retry after a withdrawn card does not reuse that card's id.
    _cardId = NewUlid();
    Quor::TapEffect::ShowInScene(false);
    const Engine::Handle<ExportNameCardScene> self(this);
    // The shield starts the next step from its callback, so the card is not touched before the
    // shield reports back.
    ShieldManager::ShowScreenshotShield([self] {
        if (auto* page = self.get()) page->OverrideQr();
    });
}

// Runs before the capture because the captured images must already contain the code for _cardId.
void ExportNameCardScene::OverrideQr() {
    NameCardObject* card = _nameCard.get();
    if (!card) return BackToIdle(false);
    const Engine::Handle<ExportNameCardScene> self(this);
    card->OverrideQrAsync(_cardId, hasBack(), [self] {
        if (auto* page = self.get()) page->Capture();
    });
}

void ExportNameCardScene::Capture() {
    NameCardObject* card = _nameCard.get();
    if (!card) return BackToIdle(false);
    const Engine::Handle<ExportNameCardScene> self(this);
    After(card->CaptureCard(hasBack(), false), [self](const std::shared_ptr<AsyncOperation<CaptureSides>>& capture) {
        if (auto* page = self.get()) page->OnCaptured(capture);
    });
}

// Undoes the capture setup first and judges the result afterwards, so the shield goes away and the
// tap effect returns to its setting on success and on failure alike.
void ExportNameCardScene::OnCaptured(const std::shared_ptr<AsyncOperation<CaptureSides>>& capture) {
    NameCardObject* card = _nameCard.get();
    if (card) card->rectTransform().localPosition(CANVAS_HIDE_POS);
    ShieldManager::HideScreenshotShield();
    Quor::TapEffect::ShowInScene(_showTapEffect());
    // A card object that vanished during the capture counts as a failure too, since the following
    // steps need it.
    if (!capture->success() || !card) {
        _isFinishing = false;
        MessagePopup::OpenOK(TextDefines::Error::UnknownError());
        return;
    }
    // Both sides are kept as members because the uploads, the own-card files and the canvas save
    // all read them in later callbacks.
    _sideA = capture->result().first;
    _sideB = capture->result().second;
    const Engine::Handle<ExportNameCardScene> self(this);
    // The two answers go straight into the creation info of the registration, so the request
    // cannot be built before they arrive.
    card->CheckUseRawImage(_cardId, hasBack(), [self](bool useQR, bool useLocalImg) {
        if (auto* page = self.get()) page->RequestAndUploadCard(useQR, useLocalImg);
    });
}

// Builds the registration record, sends it, and starts the uploads once the server has answered
// with the upload URLs.
void ExportNameCardScene::RequestAndUploadCard(bool useQR, bool useLocalImg) {
    NameCardObject* card = _nameCard.get();
    if (!card) return BackToIdle(false);
    const auto& canvas = *_param->cardCanvas;
    auto creation = std::make_shared<Quor::Model::Data::MycardCreationInfoData>();
    creation->newDesign = _param->isNewDesign;
    creation->useProfile = _param->useProfileIndex;
    creation->useLocalImage = useLocalImg;
    creation->useQrcode = useQR;
    creation->useCorvContents = card->FindUseCorvContents();
    creation->useGeneralContents = card->FindUseGeneralContents();
    auto record = std::make_shared<Quor::Model::Data::MycardRegisterInfoData>();
    // The name comes from the input field, so an edit made on this page wins over the canvas
    // title, which serves only when the field is missing.
    record->name = _cardName.get() ? _cardName->text() : canvas.titleText;
    record->isFavorite = false;
    // The record gets its own ProfileInfoData, separate from the one that goes back to the editor.
    if (_param->profile) record->profile = std::make_shared<Quor::Model::Data::ProfileInfoData>(*_param->profile);
    // Taken from the captured bytes and not from hasBack(), so the record states what was really
    // captured.
    record->hasBothSides = !_sideB.fullSize.empty();
    record->isPortrait = !canvas.landscape();
    std::vector<Quor::Model::Data::Text> texts;
    for (auto& text : card->GetUsingInCardTexts()) texts.emplace_back(std::move(text));
    record->cardTexts = std::move(texts);
    record->creationInfo = creation;
    // Kept beyond the request because the profile offer at the end of the chain passes the same
    // record on.
    _registerInfo = record;
    // Must equal the number of entries in the upload table below. It is set in full before any
    // upload starts, because an entry without a URL finishes at once and would otherwise bring the
    // count to zero too early.
    _uploadingCount = 4;
    _hasUploadError = false;
    ShieldManager::ShowLoading();
    const Engine::Handle<ExportNameCardScene> self(this);
    // The second argument is a new ULID for this request, separate from the card id. The
    // withdrawal makes its own in the same way.
    After(Mycards()->PutMycardsCardId(_cardId, NewUlid(), record),
          [self](const std::shared_ptr<AsyncOperation<RegisterResponse>>& registered) {
              auto* page = self.get();
              if (!page) return;
              const auto& response = registered->success() ? registered->result() : nullptr;
              // A failed call and an empty answer are treated alike. No upload has started yet, so
              // the page returns to idle without going through WithdrawCard.
              if (!response) return page->BackToIdle(true);
              // All four are started before any answer is looked at.
              const std::pair<const Quor::Model::Data::Text*, const std::vector<std::uint8_t>*> uploads[] = {
                  {&response->sideACardUploadUrl, &page->_sideA.fullSize},
                  {&response->sideBCardUploadUrl, &page->_sideB.fullSize},
                  {&response->sideAThumbnailUploadUrl, &page->_sideA.thumbnail},
                  {&response->sideBThumbnailUploadUrl, &page->_sideB.thumbnail}};
              // A missing URL becomes an empty string, which UploadCard counts as done. If the
              // answer has no side B URLs, those two entries take the count from 4 to 2 and the
              // two side A uploads bring it to 0.
              for (const auto& [url, bytes] : uploads) page->UploadCard(url->value_or(""), *bytes);
          });
}

void ExportNameCardScene::UploadCard(const std::string& url, const std::vector<std::uint8_t>& bytes) {
    if (url.empty()) return OnUploadFinished(true);
    const Engine::Handle<ExportNameCardScene> self(this);
    After(Quor::CanvasManager::UploadToSignedUrl(url, bytes), [self](const std::shared_ptr<AsyncOperation<>>& upload) {
        if (auto* page = self.get()) page->OnUploadFinished(upload->success());
    });
}

// An error is only noted here, and the chain waits for the last upload. If one of four fails, the
// other three still count down, and the withdrawal starts when none is left running.
void ExportNameCardScene::OnUploadFinished(bool success) {
    if (!success) _hasUploadError = true;
    if (--_uploadingCount == 0) OnUploadComplete();
}

void ExportNameCardScene::OnUploadComplete() {
    // Nothing is written locally before this check, so a card with a failed upload leaves no files
    // in the own-card folder.
    if (_hasUploadError) return WithdrawCard();
    // ImageMap keys sort as binaryA, binaryB, thumbA, thumbB: the full images first, side A first.
    Quor::NameCardManager::ImageMap images{{"binaryA", _sideA.fullSize},
                                           {"binaryB", _sideB.fullSize},
                                           {"thumbA", _sideA.thumbnail},
                                           {"thumbB", _sideB.thumbnail}};
    const Engine::Handle<ExportNameCardScene> self(this);
    Quor::NameCardManager::Instance().SaveCardData(_cardId, Quor::NameCardManager::SavePathType::MyCard, images,
                                                   [self](const std::string& saved) {
                                                       auto* page = self.get();
                                                       if (!page) return;
                                                       // A failed write has shown the storage message.
                                                       if (saved.empty()) return page->BackToIdle(true);
                                                       page->UpdateExchangeCard();
                                                   });
}

// A card whose images did not all reach the storage is corrupted: it is taken back so that it
// neither shows without images nor counts against the limit when the user tries again.
void ExportNameCardScene::WithdrawCard() {
    const Engine::Handle<ExportNameCardScene> self(this);
    // The outcome of the delete is not looked at, and the page becomes usable again either way.
    After(Mycards()->DeleteMycardsCardId(_cardId, NewUlid()), [self](const std::shared_ptr<AsyncOperation<>>&) {
        if (auto* page = self.get()) page->BackToIdle(true);
    });
}

void ExportNameCardScene::UpdateExchangeCard() {
    // Only a user without an exchange card gets this one. With the first card the id is empty and
    // the update is sent; with later cards the chain goes straight on.
    if (!UserDataManager::exchangeCardId().empty()) return FinishSaveCard();
    ShieldManager::ShowLoading();
    // Only exchangeCardId is filled in, and the other fields stay as constructed.
    auto update = std::make_shared<Quor::Model::Data::UserRegisterInfoData>();
    update->exchangeCardId = _cardId;
    const Engine::Handle<ExportNameCardScene> self(this);
    UserDataManager::UpdateUserInfo(update, [self](bool success) {
        auto* page = self.get();
        if (!page) return;
        if (!success) return page->BackToIdle(true);
        page->FinishSaveCard();
    });
}

void ExportNameCardScene::FinishSaveCard() {
    NameCardObject* card = _nameCard.get();
    if (!card) return BackToIdle(true);
    if (Quor::TutorialManager::IsTutorial()) Quor::TutorialManager::Instance().Save();
    const Engine::Handle<ExportNameCardScene> self(this);
    // The canvas goes back under the file name it came with. The images are passed as thumbnail A,
    // thumbnail B, full A, full B, unlike the full-first order of the map above; all four have the
    // same type, so the compiler would not notice a swap.
    card->SaveCurrentToMyLocalCanvas(_fileName, _sideA.thumbnail, _sideB.thumbnail, _sideA.fullSize, _sideB.fullSize,
                                     _param->profile.get(), [self](const std::string&) {
                                         // Hidden before the page is tested, so the loading
                                         // display does not stay up when the page has gone in the
                                         // meantime.
                                         ShieldManager::HideLoading();
                                         if (!self.get()) return;
                                         // Closing the message opens the profile offer, and the
                                         // end of that offer calls OnProfileOfferComplete, so the
                                         // page is left only after both.
                                         MessagePopup::OpenOK(
                                             ExportNameCard::exportCompletePopupTitle(),
                                             ExportNameCard::exportCompletePopupMessage(),
                                             [self] {
                                                 if (auto* page = self.get())
                                                     page->OpenProfileRegister([self] {
                                                         if (auto* p = self.get()) p->OnProfileOfferComplete();
                                                     });
                                             },
                                             false, false);
                                     });
}

void ExportNameCardScene::OpenProfileRegister(std::function<void()> onComplete) {
    // The chain continues only through onComplete, so whatever is linked to the hook has to call
    // it, also when the user declines; otherwise the page stays locked.
    hooks().openProfileRegister(_registerInfo, std::move(onComplete), true);
}

// Ends the chain in one of three ways: the tutorial moves on by itself without a jump from here, a
// set review preference leads straight home, and otherwise the cards are counted first.
void ExportNameCardScene::OnProfileOfferComplete() {
    if (Quor::TutorialManager::IsTutorial()) {
        Quor::TutorialManager::Instance().CompleteStep();
        return;
    }
    if (Quor::QuorPreferences::reviewTimingSecondCard().GetValue()) return JumpToHome();
    ShieldManager::ShowLoading();
    const Engine::Handle<ExportNameCardScene> self(this);
    After(Mycards()->GetMycardsCount(), [self](const std::shared_ptr<AsyncOperation<CountResponse>>& count) {
        ShieldManager::HideLoading();
        // The review request needs a valid count. When the count fails it is skipped, and the jump
        // home still follows.
        if (count->success() && count->result())
            Quor::ReviewManager::RequestReviewForSecondCard(count->result()->count);
        if (auto* page = self.get()) page->JumpToHome();
    });
}

void ExportNameCardScene::JumpToHome() {
    sceneManager().JumpToScene<HomeScene>(std::make_shared<HomeScene::SceneParam>(false, true), false);
}

// Pass true once RequestAndUploadCard has shown the loading display, and false from the steps
// before it. The id, images and record stay as they are until the next run overwrites them.
void ExportNameCardScene::BackToIdle(bool hideLoading) {
    if (hideLoading) ShieldManager::HideLoading();
    _isFinishing = false;
}

// Lists each Handle that BuildTemplate fills; a new Handle member needs a line here as well.
void ExportNameCardScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_nameCard);
    v(_cardCanvasPreview);
    v(_profileView);
    v(_cardName);
    v(_backBtn);
    v(_createBtn);
}

// ---- template

void ExportNameCardScene::BuildTemplate(Engine::Node& root) {
    using ST = ScreenTemplates;
    Engine::Node& content = ST::PageLayout(root);
    auto& page = root.AddComponent<ExportNameCardScene>();
    // The live card renders the images only; it waits far outside the screen.
    Engine::UiBuilder area = Engine::UiBuilder(content).Child("CardArea");
    area.Size(10, 10);
    // The Handles set in this function are what Init and InitWithParameter work with, so the
    // template has to be built before either runs.
    page._nameCard.Reset(&NameCardObject::BuildTemplate(area.Child("NameCard").node()));

    Engine::UiBuilder preview = Engine::UiBuilder(content).Child("Preview");
    preview.Pos(-430, 40).Size(900, 760);
    page._cardCanvasPreview.Reset(&EditableCanvasTwoSidesView::BuildTemplate(preview.node()));

    Engine::UiBuilder field = Engine::UiBuilder(content).Child("CardName");
    field.Pos(480, 320).Size(800, 70);
    ST::Fill(field.node(), {0.95f, 0.95f, 0.97f, 1});
    auto& input = field.Add<Quor::TextInputObject>();
    input._text.Reset(&ST::Label(field.node(), "Text", "", 34, ST::Ink, Engine::TextAlignment::Left));
    // A fully transparent button with the field's own size of 800 by 70, so the whole field takes
    // the press and the label stays visible.
    input._button.Reset(&ST::Button(field.node(), "EditButton", "", {0, 0, 0, 0}, 0, 0, 800, 70));
    page._cardName.Reset(&input);

    Engine::UiBuilder form = Engine::UiBuilder(content).Child("ProfileView");
    form.Pos(480, -40).Size(800, 560);
    auto& layout = form.Add<Engine::VerticalLayoutGroup>();
    layout.spacing = 6;
    layout.childForceExpandHeight = false;
    page._profileView.Reset(&form.Add<Quor::ProfileViewForOption>());

    // Both labels are empty here because Init sets the texts. The buttons are 360 wide and stand
    // 440 apart, at 260 and 700, which leaves a gap of 80.
    page._backBtn.Reset(&ST::Button(content, "BackButton", "", ST::Negative, 260, -420, 360, 100));
    page._createBtn.Reset(&ST::Button(content, "CreateButton", "", ST::Positive, 700, -420, 360, 100));
}
