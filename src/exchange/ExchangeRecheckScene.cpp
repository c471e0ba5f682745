/*
 * Confirms a received card: the page shows both sides and an editable memo, then sends the memo
 * and the chosen front side to the server. InitWithParameter fills the views and stores the param
 * whose flags later decide, in ExitScene, between an exchange completion and a collection update.
 * A successful answer goes on to CheckCardLimit, which lets the page change only while the
 * collection has room; in a tutorial the tutorial's own step takes over instead. _isRv carries the
 * user's flip from SwapCard into the request, and _exiting keeps a second confirmation out while
 * one is running.
 */
#include "exchange/ExchangeRecheckScene.h"

#include "api/services/CollectionService.h"
#include "api/services/ExchangeService.h"
#include "api/services/Services.h"
#include "app/HomeScene.h"
#include "app/ReviewManager.h"
#include "app/TutorialManager.h"
#include "card/canvas/NameCardView.h"
#include "collection/ProfileViewForOption.h"
#include "core/AsyncOperationHelper.h"
#include "core/QuorDateTime.h"
#include "core/StringExtensions.h"
#include "core/StringFormat.h"
#include "core/TextDefines.h"
#include "engine/io/Ulid.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "exchange/DeviceLocationManager.h"
#include "exchange/ExchangeHomeScene.h"
#include "exchange/OnlineExchangeRequestListScene.h"
#include "exchange/QRReaderScene.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"
#include "ui/TextInputObject.h"

using Quor::AsyncOperation;
using Quor::AsyncOperationHelper;
using Quor::ReviewManager;
using Quor::ScreenTemplates;
using Quor::ScreenType;
using Quor::ShieldManager;
using Quor::TutorialManager;
using Quor::Model::Data::CollectionUpdateInfoData;
using Quor::Model::Data::ExchangeCompoleteRequestData;
using Quor::Services::CollectionService;
using Quor::Services::ExchangeService;

namespace {

constexpr float ShieldFade = 0.2f;
const Engine::Vector2 CardSize{560, 340};

// The online pages are built beside this one and found by name.
void JumpByName(std::string_view name, bool clearHistory) {
    // A name without a scene type leads to HomeScene with the same clearHistory, so a confirmed
    // card still has a page to go to.
    if (auto type = ScreenType::Find(name))
        SceneBase::sceneManager().JumpToScene(*type, nullptr, clearHistory);
    else
        SceneBase::sceneManager().JumpToScene<HomeScene>(nullptr, clearHistory);
}

} // namespace

// Each round moves one line's worth of text from rest to fitted and adds a line break, until what
// is left fits one line. 100 one-byte letters become lines of 40, 40 and 20, and the final cut
// keeps the first two; a text of 40 bytes or less skips the loop and only passes the cut.
std::string ExchangeRecheckScene::FitMemo(const std::string& text) {
    std::string rest = text;
    std::string fitted;
    while (StringExtensions::GetByteCount(rest) > MemoByteLimit) {
        const auto chunks = StringExtensions::SubstringInByte(rest, MemoByteLimit);
        // No chunk means no progress: without this exit front() would be read from an empty list.
        if (chunks.empty()) break;
        fitted += chunks.front() + "\n";
        // Moves on by the chunk's own length in the std::string, which can differ from the 40 of
        // the limit, because that is counted in Shift_JIS bytes.
        rest = rest.substr(chunks.front().size());
    }
    fitted += rest;
    return StringExtensions::TruncateSubstringInByte(fitted, MemoByteLimit, MemoLineLimit);
}

std::string ExchangeRecheckScene::DefaultMemo(bool fromQrReader, const ExchangeCardData& card) {
    // A card without a date is dated today, not the year 1.
    const Quor::DateTime at = card.exchangeAt.ticks() == Quor::DateTime::MinValue().ticks()
                                  ? Quor::QuorDateTime::LocalNow()
                                  : card.exchangeAt.ToLocalTime();
    const std::string& format =
        fromQrReader ? TextDefines::QrReader::qrReaderRecheckMemo() : TextDefines::Exchange::exchangeRecheckMemo();
    // The producer's name can be of any length, so the text is fitted after the format is filled,
    // not before.
    return FitMemo(Quor::Core::StringFormat::Format(format, at, card.ProducerName()));
}

// Builds the node tree and hands its parts to the page's handles. Click handlers follow in Init
// and the card in InitWithParameter, where each handle is checked before use.
void ExchangeRecheckScene::BuildTemplate(Engine::Node& root) {
    using ST = ScreenTemplates;
    Engine::Node& content = ST::PageLayout(root);
    auto& page = root.AddComponent<ExchangeRecheckScene>();
    Engine::UiBuilder front = Engine::UiBuilder(content).Child("FrontCard");
    front.Pos(-580, 170).Size(CardSize.x, CardSize.y);
    page._frontCardView.Reset(&Quor::NameCardView::BuildTemplate(front.node(), CardSize));
    Engine::UiBuilder back = Engine::UiBuilder(content).Child("BackCard");
    back.Pos(0, 170).Size(CardSize.x, CardSize.y);
    page._backCardView.Reset(&Quor::NameCardView::BuildTemplate(back.node(), CardSize));
    page._reverseButton.Reset(&ST::Button(content, "ReverseButton", "", ST::Negative, -300, -80, 260, 90));
    // The page keeps the button's own label because isRv rewrites its text with each flip.
    page._reverseText.Reset(page._reverseButton->node().GetComponentInChildren<Engine::TextLabel>(true));

    Engine::UiBuilder profile = Engine::UiBuilder(content).Child("Profile");
    profile.Pos(600, 100).Size(600, 600);
    page._profileView.Reset(&Quor::ProfileViewForOption::BuildTemplate(profile));

    Engine::UiBuilder memo = Engine::UiBuilder(content).Child("Memo");
    memo.Pos(-300, -260).Size(1100, 150);
    ST::Fill(memo.node(), {0.95f, 0.95f, 0.97f, 1});
    auto& input = memo.Add<Quor::TextInputObject>();
    input._text.Reset(&ST::Label(memo.node(), "Text", "", 34, ST::Ink, Engine::TextAlignment::Left));
    // The text keeps off the field's edges.
    Engine::UiBuilder(input._text->node()).Stretch(20, 8, 20, 8);
    // Fully transparent and as big as the memo box, 1100 by 150, so a tap anywhere on the box
    // reaches the input's button.
    CommonButton& edit = ST::Button(memo.node(), "EditButton", "", {0, 0, 0, 0}, 0, 0, 1100, 150);
    input._button.Reset(&edit);
    page._commentText.Reset(&input);
    page._okButton.Reset(&ST::Button(content, "OkButton", "", ST::Positive, 600, -400, 420, 110));
}

void ExchangeRecheckScene::Init() {
    PageScene::Init();
    // The click handlers hold a handle, not this: a click that comes after the page is gone finds
    // it empty and does nothing.
    Engine::Handle<ExchangeRecheckScene> self(this);
    if (auto* button = _reverseButton.get())
        button->SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickReverseButton();
        });
    if (auto* button = _okButton.get()) {
        button->SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickOkButton();
        });
        button->SetText(TextDefines::Exchange::exchangeCommonOk());
    }
    // Also writes the label's first text, since the reverse button was built with an empty one.
    isRv(false);
}

// Flag and label are set together here, so the button's text can't drift away from _isRv.
void ExchangeRecheckScene::isRv(bool value) {
    _isRv = value;
    if (auto* label = _reverseText.get())
        label->text(value ? TextDefines::Exchange::cardBack() : TextDefines::Exchange::cardFront());
}

void ExchangeRecheckScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // A missing or foreign param becomes a default one. Its source flags are all false, which
    // ExitScene reads as face to face.
    if (!_param) _param = std::make_shared<SceneParam>();
    const ExchangeCardData& card = _param->targetCardData;
    // The left view starts with the side the card names as its front, the right one with the
    // other. With frontSide at SideA the views get true and false, otherwise false and true.
    const bool frontIsA = card.frontSide == card.SideA;
    if (auto* view = _frontCardView.get()) view->Setup(card.id, card.savePathType, card.hasBothSides, frontIsA, true);
    if (auto* view = _backCardView.get()) view->Setup(card.id, card.savePathType, card.hasBothSides, !frontIsA, true);
    if (auto* memo = _commentText.get()) {
        // The input gets the same 40 bytes and 2 lines that FitMemo works with, so the starting
        // memo already keeps the rule for typed text. The line type must allow a line break, as
        // FitMemo may have added one.
        memo->inputLimit = MemoByteLimit;
        memo->limitLine = MemoLineLimit;
        memo->lineType = Engine::InputField::LineType::MultiLineNewline;
        memo->text(DefaultMemo(_param->fromQrReaderScene, card));
    }
    if (auto* profile = _profileView.get(); profile && card.profile)
        profile->Setup(card.profile->GetFullSNSData(), false, true, OpenCanvasType::None);
    // A card with one side has nothing to turn to.
    if (auto* button = _reverseButton.get()) button->SetButtonEnable(card.hasBothSides);
}

std::optional<Bgm> ExchangeRecheckScene::startBGMSound() const {
    return _param && _param->fromQrReaderScene ? Bgm::bgm_001 : Bgm::bgm_002;
}

SceneBase::SceneParamPtr ExchangeRecheckScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::OnlyTitle,
                                                          TextDefines::Exchange::exchangeRecheckTitle());
}

// Both views turn together, so between them both sides stay in sight. The flip also counts for the
// request, where GetFrontSide gets _isRv; flipping twice restores the first choice.
void ExchangeRecheckScene::SwapCard() {
    if (auto* view = _frontCardView.get()) view->Swap(0, std::nullopt);
    if (auto* view = _backCardView.get()) view->Swap(0, std::nullopt);
    isRv(!_isRv);
}

std::string ExchangeRecheckScene::Memo() const { return _commentText ? _commentText->text() : std::string(); }

void ExchangeRecheckScene::ExitScene() {
    // OK and the back key both end here. A press while a request runs is dropped, as is one before
    // a param exists, which the branches below need.
    if (_exiting || !_param) return;
    // The flags are tried in this order and the first one set wins. With none set the card came
    // face to face and has to be completed as an exchange.
    if (_param->fromQrReaderScene) {
        ExitAndCardDataUpdate([] { sceneManager().JumpToScene<QRReaderScene>(); });
    } else if (_param->fromOnlineExchangeResiveList) {
        ExitAndCardDataUpdate([] { JumpByName("OnlineExchangeResiveListScene", true); });
    } else if (_param->fromOnlineExchangeResiveSingle) {
        ExitAndCardDataUpdate([] { sceneManager().JumpToScene<HomeScene>(nullptr, true); });
    } else if (_param->fromOnlineExchangeRequest) {
        ExitAndCardDataUpdate([] { sceneManager().JumpToScene<OnlineExchangeRequestListScene>(nullptr, true); });
    } else {
        CompleteFaceToFace();
    }
}

void ExchangeRecheckScene::CompleteFaceToFace() {
    auto body = std::make_shared<ExchangeCompoleteRequestData>();
    body->frontSide = _param->targetCardData.GetFrontSide(_isRv);
    body->cardId = _param->targetCardData.id;
    body->memo = Memo();
    // Set before the request leaves, so a second OK can't send the same confirmation twice. A way
    // out that stays on the page must clear it, or OK and back would stay dead.
    _exiting = true;
    ShieldManager::ShowLoading({}, ShieldFade);
    Engine::Handle<ExchangeRecheckScene> self(this);
    const std::string operationId = Engine::Io::Ulid::NewUlid().ToString();
    auto service = Quor::Services::Services::Get<ExchangeService>();
    AsyncOperationHelper::Select(service->PostExchangeComplete(operationId, body), [self](const auto& complete) {
        ShieldManager::HideLoading(ShieldFade);
        auto* page = self.get();
        if (!page) return AsyncOperation<>::Success();
        if (!complete->success()) {
            page->_exiting = false;
            return AsyncOperation<>::Success();
        }
        if (TutorialManager::IsTutorial()) {
            // A failed delete keeps the page: OK completes again.
            page->_exiting = false;
            DeviceLocationManager::Instance().DeleteLocationData([] { TutorialManager::Instance().CompleteStep(); });
            return AsyncOperation<>::Success();
        }
        // The review request and the jump run only if the limit check finds room. The check also
        // clears _exiting, so this path doesn't have to.
        page->CheckCardLimit([] {
            ReviewManager::RequestReviewOnce(ReviewManager::Timing::Exchange);
            sceneManager().JumpToScene<ExchangeHomeScene>();
        });
        return AsyncOperation<>::Success();
    });
}

// Updates the entry under the card's id, so the body holds only side and memo. onExitFunc is the
// page change that fits the source; it runs last, after the limit check, and the online tutorial
// skips both.
void ExchangeRecheckScene::ExitAndCardDataUpdate(std::function<void()> onExitFunc) {
    auto body = std::make_shared<CollectionUpdateInfoData>();
    body->frontSide = _param->targetCardData.GetFrontSide(_isRv);
    body->memo = Memo();
    _exiting = true;
    ShieldManager::ShowLoading({}, ShieldFade);
    Engine::Handle<ExchangeRecheckScene> self(this);
    const std::string operationId = Engine::Io::Ulid::NewUlid().ToString();
    auto service = Quor::Services::Services::Get<CollectionService>();
    AsyncOperationHelper::Select(service->PutCollectionsCardId(_param->targetCardData.id, operationId, body),
                                 [self, onExitFunc = std::move(onExitFunc)](const auto& update) {
                                     ShieldManager::HideLoading(ShieldFade);
                                     auto* page = self.get();
                                     if (!page) return AsyncOperation<>::Success();
                                     if (!update->success()) {
                                         page->_exiting = false;
                                         return AsyncOperation<>::Success();
                                     }
                                     if (TutorialManager::IsOnlineExchangeTutorial()) {
                                         TutorialManager::Instance().CompleteOnlineExchangeStep();
                                         sceneManager().JumpToScene<HomeScene>();
                                         return AsyncOperation<>::Success();
                                     }
                                     page->CheckCardLimit([onExitFunc] {
                                         ReviewManager::RequestReviewOnce(ReviewManager::Timing::OnlineExchange);
                                         onExitFunc();
                                     });
                                     return AsyncOperation<>::Success();
                                 });
}

// Asks the server whether the collection is full and calls onChangeScene only with room left. A
// failed or empty answer keeps the page, and so does a full collection, which also opens the limit
// popup.
void ExchangeRecheckScene::CheckCardLimit(std::function<void()> onChangeScene) {
    ShieldManager::ShowLoading({}, ShieldFade);
    Engine::Handle<ExchangeRecheckScene> self(this);
    auto service = Quor::Services::Services::Get<CollectionService>();
    AsyncOperationHelper::Select(service->GetCollectionsCount(),
                                 [self, onChangeScene = std::move(onChangeScene)](const auto& count) {
                                     ShieldManager::HideLoading(ShieldFade);
                                     auto* page = self.get();
                                     // Cleared before the answer is judged, because two of the
                                     // three outcomes stay on this page and need a working OK. If
                                     // the page is gone, onChangeScene still runs, as the
                                     // functions passed in hold nothing of it.
                                     if (page) page->_exiting = false;
                                     if (!count->success() || !count->result()) return AsyncOperation<>::Success();
                                     if (count->result()->reachLimit) {
                                         MessagePopup::OpenCollectionLimitPopup();
                                         return AsyncOperation<>::Success();
                                     }
                                     onChangeScene();
                                     return AsyncOperation<>::Success();
                                 });
}

// The seven handles the template fills, after those of the base. A new handle in the header needs
// its line here, or the visitor won't see it.
void ExchangeRecheckScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_frontCardView);
    v(_backCardView);
    v(_reverseButton);
    v(_reverseText);
    v(_profileView);
    v(_okButton);
    v(_commentText);
}
