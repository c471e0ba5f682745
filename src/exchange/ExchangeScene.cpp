/*
 * Runs one card exchange with a chosen partner: the user drags the own card to the send area, and
 * it goes out face to face or as an online application. InitWithParameter takes partner and card,
 * InitAsync waits for the own card to show, and SceneStart allows dragging. Face to face,
 * SendFaceToFace and the polling in CoReceiveCardData work side by side through _sendRequest,
 * _receiveRequest and _coSendCardData until the partner's card drops in and the recheck page can
 * open. Online, a single request ends the matter. A withdrawn send goes through
 * CancelSendExchange, which brings the page back to its start.
 */
#include "exchange/ExchangeScene.h"

#include "api/services/ExchangeService.h"
#include "api/services/LoggingService.h"
#include "api/services/OnlineExchangeService.h"
#include "api/services/Services.h"
#include "app/HomeScene.h"
#include "app/TutorialManager.h"
#include "card/canvas/NameCardObject.h"
#include "card/model/NameCardManager.h"
#include "collection/ProducerIcon.h"
#include "core/AsyncOperationHelper.h"
#include "core/RectTransformExtensions.h"
#include "core/StringFormat.h"
#include "core/TextDefines.h"
#include "engine/device/IVibration.h"
#include "engine/io/Ulid.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "engine/tween/SceneTweens.h"
#include "exchange/ExchangeCancelPopup.h"
#include "exchange/ExchangeCardView.h"
#include "exchange/ExchangeChangePopup.h"
#include "exchange/ExchangeDragAbleUI.h"
#include "exchange/ExchangeRecheckScene.h"
#include "exchange/ExchangeSettingScene.h"
#include "exchange/OnlineExchangeListScene.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"
#include "ui/SoundManager.h"
#include "ui/TextInputObject.h"

#include <type_traits>

using Quor::AsyncOperation;
using Quor::AsyncOperationHelper;
using Quor::ScreenTemplates;
using Quor::ShieldManager;
using Quor::TutorialManager;
using Quor::Model::Data::CollectionInfoData;
using Quor::Model::Data::ExchangeSelectRequestData;
using Quor::Model::Data::ExchangeSendRequestData;
using Quor::Model::Data::OnlineExchangeSendRequestData;
using Quor::Services::ExchangeService;
using Quor::Services::OnlineExchangeService;

namespace {

constexpr float ShieldFade = 0.2f;

std::shared_ptr<ExchangeService> Exchange() { return Quor::Services::Services::Get<ExchangeService>(); }

// The length is checked first, so an empty id is refused without a parse. The partner's card id
// passes through here before a card is downloaded, accepted or deleted under it.
bool IsUlid(const std::string& text) {
    return text.size() == Engine::Io::Ulid::TextLength && Engine::Io::Ulid::Parse(text);
}

// QRCode keeps its type and any other mode becomes GPS. The question comes up in
// CancelSendExchange, which belongs to the face-to-face modes, so Online is not expected here.
ExchangeSelectRequestData::ExchangeTypeEnum SelectTypeOf(ExchangeScene::ExchangeMethodMode method) {
    return method == ExchangeScene::ExchangeMethodMode::QRCode ? ExchangeSelectRequestData::ExchangeTypeEnum::QRCode
                                                               : ExchangeSelectRequestData::ExchangeTypeEnum::GPS;
}

// An empty handle is passed over, so callers need no check of their own. The template below does
// the same for a component by way of its node.
void SetActive(const Engine::Handle<Engine::Node>& node, bool active) {
    if (auto* n = node.get()) n->SetActive(active);
}
template <class C>
void SetActive(const Engine::Handle<C>& component, bool active) {
    if (auto* c = component.get()) c->node().SetActive(active);
}

} // namespace

// The method is written as its number, so the values of ExchangeMethodMode are part of the stored
// form and must not be reordered.
nlohmann::json ExchangeScene::SceneParam::ToJson() const {
    return {{"targetUserId", targetUserId},
            {"targetIconId", targetIconId},
            {"targetProducerName", targetProducerName},
            {"targetCardId", targetCardId},
            {"targetUrlCards", targetUrlCards},
            {"myCardData", myCardData.ToJson()},
            {"exchangeMethod", static_cast<int>(exchangeMethod)}};
}

// Starts from a default param and overwrites what it finds; json that is no object gives the plain
// defaults.
ExchangeScene::SceneParam ExchangeScene::SceneParam::FromJson(const nlohmann::json& json) {
    SceneParam p;
    if (!json.is_object()) return p;
    auto read = [&](const char* key, auto& field) { Quor::ReadJsonField(json, key, field); };
    read("targetUserId", p.targetUserId);
    read("targetIconId", p.targetIconId);
    read("targetProducerName", p.targetProducerName);
    read("targetCardId", p.targetCardId);
    read("targetUrlCards", p.targetUrlCards);
    if (auto it = json.find("myCardData"); it != json.end()) p.myCardData = ExchangeCardData::FromJson(*it);
    // Preset with the default, so a missing key changes nothing. Only 0, 1 and 2 are cast to the
    // enum: a stored 7 is dropped and the default mode stays.
    int method = static_cast<int>(p.exchangeMethod);
    read("exchangeMethod", method);
    if (method >= 0 && method <= 2) p.exchangeMethod = static_cast<ExchangeMethodMode>(method);
    return p;
}

void ExchangeScene::BuildTemplate(Engine::Node& root) {
    using ST = ScreenTemplates;
    Engine::Node& content = ST::PageLayout(root);
    auto& page = root.AddComponent<ExchangeScene>();

    Engine::UiBuilder partner = Engine::UiBuilder(content).Child("Partner");
    partner.Pos(0, 400).Size(1400, 110);
    Engine::UiBuilder icon = Engine::UiBuilder(partner.node()).Child("TargetCharaIcon");
    icon.Pos(-620, 0).Size(100, 100);
    auto& producer = icon.Add<Quor::ProducerIcon>();
    producer._icon.Reset(&icon.Add<Engine::Image>());
    page._targetCharaIcon.Reset(&producer);
    Engine::UiBuilder title = Engine::UiBuilder(partner.node()).Child("TargetUserText");
    title.Pos(60, 0).Size(1200, 100);
    page._targetUserText.Reset(&ST::Label(title.node(), "Label", "", 44, ST::Ink));

    // The send area and the own card share one parent: the hit test compares local positions.
    Engine::UiBuilder stage = Engine::UiBuilder(content).Child("Stage");
    stage.Pos(0, 0).Size(1920, 1080);
    Engine::UiBuilder hit = Engine::UiBuilder(stage.node()).Child("MyCardHitArea");
    // Straight above the card's handle, which sits at y -230 with the same x of 0, so the card
    // needs only one axis to get here.
    hit.Pos(0, 330).Size(1200, 120);
    page._myCardHitArea.Reset(&hit.node());

    Engine::UiBuilder target = Engine::UiBuilder(stage.node()).Child("TargetCard");
    target.Pos(0, 0).Size(600, 364);
    page._targetCardObject.Reset(&ExchangeCardView::BuildTemplate(target.node(), {600, 364}));

    Engine::UiBuilder handle = Engine::UiBuilder(stage.node()).Child("MyCard");
    handle.Pos(0, -230).Size(600, 364);
    // The drag moves this handle, and the card view and the touch layer follow as its children.
    // That leaves the view's own local position free for the fly-off in CoSendCardData.
    page._myCardDragAble.Reset(&handle.Add<Quor::CommonUI::ExchangeDragAbleUI>());
    Engine::UiBuilder card = Engine::UiBuilder(handle.node()).Child("MyCardObject");
    // Centred on the handle: the view sizes itself (a stretched node would grow by that size).
    page._myCardObject.Reset(&ExchangeCardView::BuildTemplate(card.node(), {600, 364}));
    // Over the card: the finger lands here, the drag goes to the handle above it.
    Engine::UiBuilder slide = Engine::UiBuilder(handle.node()).Child("MyCardSlideCollision");
    slide.Stretch();
    ST::Fill(slide.node(), {0, 0, 0, 0});
    page._myCardSlideCollision.Reset(&slide.node());

    page._reverseButton.Reset(&ST::Button(content, "ReverseButton", "", ST::Negative, 620, -200, 280, 100));
    // Taken from inside the button so that Init and OnClickReverseButton can write the name of the
    // side.
    page._reverseText.Reset(page._reverseButton->node().GetComponentInChildren<Engine::TextLabel>(true));
    page._changeCardButton.Reset(&ST::Button(content, "ChangeCardButton", "", ST::HeaderBar, 620, -330, 380, 100));
    page._completeExchangeButton.Reset(
        &ST::Button(content, "CompleteExchangeButton", "", ST::Positive, 0, -370, 480, 110));

    Engine::UiBuilder message = Engine::UiBuilder(content).Child("SendMessage");
    message.Pos(-620, -300).Size(520, 200);
    ST::Fill(message.node(), {0.95f, 0.95f, 0.97f, 1});
    auto& input = message.Add<Quor::TextInputObject>();
    input._text.Reset(&ST::Label(message.node(), "Text", "", 30, ST::Ink, Engine::TextAlignment::Left));
    // The text keeps off the field's edges.
    Engine::UiBuilder(input._text->node()).Stretch(20, 8, 20, 8);
    input._placeholderTxt.Reset(&ST::Label(message.node(), "Placeholder", "", 30, ST::Negative));
    // Transparent and exactly as large as the box, 520 by 200, so the whole field answers a tap.
    CommonButton& edit = ST::Button(message.node(), "EditButton", "", {0, 0, 0, 0}, 0, 0, 520, 200);
    input._button.Reset(&edit);
    page._sendMessageTIO.Reset(&input);
}

void ExchangeScene::Init() {
    PageScene::Init();
    Engine::Handle<ExchangeScene> self(this);
    // Taking the handler as a member pointer lets three buttons share one wrapper. It looks the
    // page up at each click and drops the click if the page is gone.
    auto bind = [&](const Engine::Handle<CommonButton>& button, void (ExchangeScene::*handler)()) {
        if (CommonButton* b = button.get())
            b->SetOnClick([self, handler] {
                if (auto* page = self.get()) (page->*handler)();
            });
    };
    // The card stays hidden and the drag off until SceneStart, so nothing can be sent while the
    // page is still loading.
    SetActive(_myCardObject, false);
    if (auto* drag = _myCardDragAble.get()) {
        drag->enabled(false);
        drag->lockAxis = {true, false};
        drag->SetAllow2FingerDrag(true);
        drag->SetOnEndDrag([self](Engine::RectTransform&) {
            if (auto* page = self.get()) page->OnEndDragMyExchangeCard();
        });
    }
    bind(_reverseButton, &ExchangeScene::OnClickReverseButton);
    if (auto* label = _reverseText.get()) label->text(TextDefines::Exchange::cardFront());
    bind(_changeCardButton, &ExchangeScene::OnClickChangeCardButton);
    if (auto* button = _changeCardButton.get()) {
        button->SetText(TextDefines::Exchange::exchangeChangeCard());
        button->SetDisableInTutorial(true);
    }
    SetActive(_targetCardObject, false);
    bind(_completeExchangeButton, &ExchangeScene::OnClickCompleteExchangeButton);
    if (auto* button = _completeExchangeButton.get()) {
        button->SetText(TextDefines::Exchange::exchangeComplete());
        // CoReceiveAnimation shows it once the partner's card has landed; before that there is
        // nothing to complete.
        button->node().SetActive(false);
    }
    _coSendCardData = {};
    if (auto* input = _sendMessageTIO.get()) input->placeholder(TextDefines::Exchange::olExchangeApplyMsgPlaceholder());
}

void ExchangeScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!_param) _param = std::make_shared<SceneParam>();
    if (auto* icon = _targetCharaIcon.get()) icon->SetUpUserIconByIconId(_param->targetIconId);
    if (auto* label = _targetUserText.get()) {
        // The partner's name is someone else's text: shown as written, never as markup.
        label->richText(false);
        label->text(
            Quor::Core::StringFormat::Format(TextDefines::Exchange::exchangeTitle(), _param->targetProducerName));
    }
    if (auto* button = _reverseButton.get()) button->SetButtonEnable(_param->myCardData.hasBothSides);
    // SendOnline is where the message is read, so the field shows for Online alone.
    SetActive(_sendMessageTIO, _param->exchangeMethod == ExchangeMethodMode::Online);
}

void ExchangeScene::InitAsync(std::function<void()> onComplete) {
    // Opened without a parameter (a link, a stored tutorial step): an empty card, which fails the
    // own-card check below and leaves the page, rather than a crash.
    if (!_param) _param = std::make_shared<SceneParam>();
    ShieldManager::ShowLoading({}, ShieldFade);
    // The number of this start. The card view's callback and the time limit both carry it, so an
    // answer meant for an earlier InitAsync finds a different number and is ignored.
    const std::uint64_t attempt = ++_ownCardAttempt;
    // Kept until the card view or the time limit answers. The first one takes it with
    // std::exchange and leaves it empty, so the other does nothing and the completion is passed on
    // once. It is stored before SetupCardData in case the callback comes at once. An empty
    // onComplete would read as already taken, so callers must pass a real one.
    _pendingInitAsync = std::move(onComplete);
    Engine::Handle<ExchangeScene> self(this);
    // Started apart from the view: if there is no view, or it doesn't call back, this limit is
    // what ends the loading.
    StartTask(CoWaitForOwnCard(attempt));
    if (auto* view = _myCardObject.get())
        view->SetupCardData(_param->myCardData, [self, attempt](bool shown) {
            auto* page = self.get();
            if (!page || page->_ownCardAttempt != attempt || !page->_pendingInitAsync) return;
            page->OnOwnCardShown(shown, std::exchange(page->_pendingInitAsync, nullptr));
        });
}

// A card that is late counts as not shown, the same as one that failed. If the view answered in
// time, the completion is gone and the coroutine ends without effect.
Engine::Routine ExchangeScene::CoWaitForOwnCard(std::uint64_t attempt) {
    co_yield Engine::WaitForSeconds{CardLoadLimit};
    if (_ownCardAttempt == attempt && _pendingInitAsync)
        OnOwnCardShown(false, std::exchange(_pendingInitAsync, nullptr));
}

void ExchangeScene::OnOwnCardShown(bool shown, std::function<void()> onComplete) {
    if (!shown) {
        // Without its own card the page is of no use: the user stays where they were.
        sceneManager().CancelLoading();
        ShieldManager::HideLoading(ShieldFade);
        MessagePopup::OpenOK(TextDefines::Error::DefaultTitle(), TextDefines::Error::CanNotLoadNameCardFromLocal());
        // The completion is passed on in the failing case too, so InitAsync is answered either
        // way.
        PageScene::InitAsync(std::move(onComplete));
        return;
    }
    // Starts fetching the partner's card images and does not wait for them. Without urls, or with
    // an id that is no ULID, the page opens all the same.
    if (!_param->targetUrlCards.empty() && IsUlid(_param->targetCardId))
        Quor::NameCardManager::Instance().DownloadUrls(_param->targetCardId, Quor::CardSavePathType::CollectionCard,
                                                       _param->targetUrlCards);
    ShieldManager::HideLoading(ShieldFade);
    PageScene::InitAsync(std::move(onComplete));
}

void ExchangeScene::SceneStart() {
    PageScene::SceneStart();
    SetActive(_myCardObject, true);
    if (auto* drag = _myCardDragAble.get()) drag->enabled(true);
    _state = State::Ready;
    // The loop starts with the page, not with the send. It idles until _sendRequest is set and so
    // serves a second send after a withdrawal as well. Online expects no card in return on this
    // page.
    if (_param->exchangeMethod != ExchangeMethodMode::Online) StartTask(CoReceiveCardData());
    if (TutorialManager::IsOnlineExchangeTutorial()) TutorialManager::OpenTutorialImageIfHas("ExchangeScene", nullptr);
}

// In either tutorial the header has no back button, which keeps the user on the guided way.
SceneBase::SceneParamPtr ExchangeScene::GetCommonMenuWindowParam() {
    const bool tutorial = TutorialManager::IsTutorial() || TutorialManager::IsOnlineExchangeTutorial();
    return std::make_shared<CommonMenuWindow::SceneParam>(tutorial ? CommonMenuWindow::ShowType::OnlyTitle
                                                                   : CommonMenuWindow::ShowType::BackAndTitle,
                                                          TextDefines::Exchange::exchangeHomeTitle());
}

CommonMenuWindow* ExchangeScene::commonMenuWindow() {
    // Looked up on first use and again whenever the handle has gone empty. The result can still be
    // null, so callers check it.
    if (!_cmw) _cmw.Reset(sceneManager().FindWindow<CommonMenuWindow>());
    return _cmw.get();
}

void ExchangeScene::OnEndDragMyExchangeCard() {
    auto* drag = _myCardDragAble.get();
    auto* area = _myCardHitArea.get();
    if (!drag || !area) return;
    if (!Quor::CommonUI::ExchangeDragAbleUI::IsInSendArea(drag->rectTransform(), area->rectTransform())) {
        // Let go outside the area, the card springs back and nothing is sent.
        ResetCardData();
        return;
    }
    _state = State::Sending;
    // Raised before the coroutine starts, since SendFaceToFace copies it to tell its own answer
    // from an older one. The handle kept on the next line marks a send that still stands; closing
    // the cancel popup or going back empties it.
    ++_sendGeneration;
    _coSendCardData = StartTask(CoSendCardData());
}

// Lets the card glide home and makes it draggable again. It serves a missed drop and, through
// ResetExchangeUI, a withdrawn or failed send, so it also turns on what CoSendCardData switched
// off.
void ExchangeScene::ResetCardData() {
    SetActive(_myCardObject, true);
    SetActive(_myCardSlideCollision, true);
    auto* drag = _myCardDragAble.get();
    if (!drag) return;
    drag->enabled(true);
    Engine::RectTransform& rt = drag->rectTransform();
    // A rect's position is that of its pivot, so the pivot is put right before the move: the
    // target below holds only for this one.
    RectTransformExtensions::SetPivot(&rt, {EXCHANGE_CARD_OFFSET_XY, EXCHANGE_CARD_OFFSET_XY});
    // Ends a move still running on the card, which would otherwise pull against the new one.
    Engine::TweenManager::Instance().Kill(&rt);
    Engine::SceneTweens::LocalMove(rt, {0, EXCHANGE_CARD_POS_Y, 0}, SpringBackTime);
}

// Flies the card out of sight and only then sends it. As the request waits for FlyOffTime, going
// back during the flight stops the coroutine with nothing posted yet.
Engine::Routine ExchangeScene::CoSendCardData() {
    if (auto* drag = _myCardDragAble.get()) drag->enabled(false);
    if (auto* view = _myCardObject.get()) {
        Engine::RectTransform& rt = view->rectTransform();
        const Engine::Vector3 at = rt.localPosition();
        Engine::SceneTweens::LocalMove(rt, {at.x, FlyOffY, at.z}, FlyOffTime);
    }
    SetActive(_myCardSlideCollision, false);
    SoundManagerEx::Play(Se::se_002);
    // No other card may be picked while this one is on its way. ResetExchangeUI brings the button
    // back.
    if (auto* button = _changeCardButton.get()) {
        button->SetButtonEnable(false, false);
        button->node().SetActive(false);
    }
    co_yield Engine::WaitForSeconds{FlyOffTime};
    SetActive(_myCardObject, false);
    if (_param->exchangeMethod == ExchangeMethodMode::Online)
        SendOnline();
    else
        SendFaceToFace();
}

// Opens the cancel popup, then posts the card. _sendRequest turns true only with a successful
// answer, and that is what lets CoReceiveCardData start asking. After a failed post it stays
// false, so closing the popup restores the page without another call to the server.
void ExchangeScene::SendFaceToFace() {
    _state = State::Waiting;
    Engine::Handle<ExchangeScene> self(this);
    auto popup = std::make_shared<ExchangeCancelPopup::SceneParam>();
    popup->onCloseCallBack = [self] {
        auto* page = self.get();
        if (!page) return;
        // Emptied before the cancel, so an answer still on its way finds no standing send and is
        // taken back in the handler below.
        page->_coSendCardData = {};
        page->CancelSendExchange();
    };
    ExchangeCancelPopup::Open(popup);
    auto body = std::make_shared<ExchangeSendRequestData>();
    body->exchangeCardId = _param->myCardData.id;
    body->frontSide = _param->myCardData.GetFrontSide(false);
    body->selectUserId = _param->targetUserId;
    // Copied now, because the member can move on before the answer comes. Say send 1 is withdrawn
    // and the card is dragged again as send 2: the late answer to 1 compares 1 with 2 and does not
    // mark send 2 as acknowledged.
    const std::uint64_t generation = _sendGeneration;
    AsyncOperationHelper::Select(Exchange()->PostExchangeSend(body), [self, generation](const auto& send) {
        auto* page = self.get();
        if (!send->success() || !page) return AsyncOperation<>::Success();
        if (page->_coSendCardData && page->_sendGeneration == generation) {
            page->_sendRequest = true;
        } else if (!page->_coSendCardData) {
            // Acknowledged after the user withdrew it: the partner must not receive it.
            Exchange()->PostExchangeCancel();
        }
        return AsyncOperation<>::Success();
    });
}

Engine::Routine ExchangeScene::CoReceiveCardData() {
    _receiveInFlight = false;
    while (!_receiveRequest) {
        // Asks only for an acknowledged send that still stands, and with one request out at a
        // time: when an answer takes longer than the polling time, the next rounds just wait. The
        // pause below follows each round, asked or not, so an idle loop doesn't spin.
        if (_sendRequest && !_receiveInFlight && _coSendCardData) {
            _receiveInFlight = true;
            Engine::Handle<ExchangeScene> self(this);
            AsyncOperationHelper::Select(Exchange()->GetExchangeReceive(), [self](const auto& receive) {
                auto* page = self.get();
                if (!page) return AsyncOperation<>::Success();
                page->_receiveInFlight = false;
                // _sendRequest is read again because the user may have withdrawn the card while
                // this request was out; its answer must not count then.
                if (!receive->success() || !receive->result() || !page->_sendRequest)
                    return AsyncOperation<>::Success();
                const auto& answer = *receive->result();
                // An answer about another exchange, or a card without a usable id, is no arrival.
                if (!answer.cardInfo || answer.selectUserId != page->_param->targetUserId ||
                    !IsUlid(answer.cardInfo->id.value_or("")))
                    return AsyncOperation<>::Success();
                page->OnReceive(answer.cardInfo.shared());
                return AsyncOperation<>::Success();
            });
        }
        co_yield Engine::WaitForSeconds{RECEIVE_CARD_POLLING_TIME};
    }
}

void ExchangeScene::OnReceive(std::shared_ptr<CollectionInfoData> card) {
    _targetCardData = ExchangeCardData(std::move(card));
    // Set before the popup is closed: should closing run the popup's callback, CancelSendExchange
    // sees the arrival and returns instead of withdrawing a finished exchange. It also ends the
    // polling loop.
    _receiveRequest = true;
    _state = State::Received;
    sceneManager().ClosePopup<ExchangeCancelPopup>();
    // The partner's card is here, so the header with its way back goes.
    if (CommonMenuWindow* header = commonMenuWindow()) header->Hide();
    Engine::Handle<ExchangeScene> self(this);
    // The drop begins when the view reports the card as shown, so no empty card falls in.
    if (auto* view = _targetCardObject.get())
        view->SetupCardData(_targetCardData, [self](bool shown) {
            auto* page = self.get();
            if (page && shown) page->StartTask(page->CoReceiveAnimation());
        });
}

Engine::Routine ExchangeScene::CoReceiveAnimation() {
    auto* view = _targetCardObject.get();
    if (!view) co_return;
    Engine::RectTransform& rt = view->rectTransform();
    // Placed at FlyOffY before it is switched on, or it could appear at its old place first and
    // then jump.
    rt.localPosition({0, FlyOffY, 0});
    view->node().SetActive(true);
    SoundManagerEx::Play(Se::se_002);
    co_yield Engine::WaitForSeconds{0.2};
    // A member, not a value held by the waited lambda: the coroutine frame may copy that lambda.
    _landed = false;
    Engine::Handle<ExchangeScene> self(this);
    Engine::SceneTweens::LocalMove(rt, {0, 0, 0}, ReceiveDropTime)->OnComplete([self] {
        if (auto* page = self.get()) page->_landed = true;
    });
    // Waits for the tween's own end rather than for a reckoned time, so the vibration and the
    // complete button come with the landing.
    co_yield Engine::WaitUntil{[this] { return _landed; }};
    auto vibration = Engine::Device::IVibration::Current();
    if (vibration->IsSupported()) vibration->Vibrate();
    SetActive(_completeExchangeButton, true);
}

// The online flags keep their default false, and with fromQrReaderScene false as well the recheck
// page completes the exchange face to face. The jump waits in the logging call's callback and
// needs only param, not this page.
void ExchangeScene::OnClickCompleteExchangeButton() {
    auto param = std::make_shared<ExchangeRecheckScene::SceneParam>();
    param->fromQrReaderScene = false;
    param->targetCardData = _targetCardData;
    Quor::Services::LoggingService::LoggingTutorialPointIfNeed(
        Quor::Services::LoggingService::TutorialPoint::TapExchangeFinish,
        [param] { sceneManager().JumpToScene<ExchangeRecheckScene>(param); });
}

// Withdraws the card, in three cases. Once the partner's card has arrived, nothing happens. A send
// without an acknowledgement only resets the page; if the answer still comes, SendFaceToFace
// cancels it then. An acknowledged send is cancelled on the server and the same partner selected
// again, and the card returns when both calls have succeeded.
void ExchangeScene::CancelSendExchange() {
    if (_receiveRequest) return;
    if (!_sendRequest) {
        ResetExchangeUI();
        return;
    }
    // Turned off before the call: the loop stops asking, and a receive answer already under way is
    // ignored.
    _sendRequest = false;
    Engine::Handle<ExchangeScene> self(this);
    const std::int64_t partner = _param->targetUserId;
    const auto type = SelectTypeOf(_param->exchangeMethod);
    AsyncOperationHelper::Select(Exchange()->PostExchangeCancel(), [self, partner, type](const auto& cancel) {
        if (!cancel->success() || !self.get()) return AsyncOperation<>::Success();
        auto select = std::make_shared<ExchangeSelectRequestData>();
        select->selectUserId = partner;
        select->exchangeType = type;
        AsyncOperationHelper::Select(Exchange()->PostExchangeSelect(select), [self](const auto& selected) {
            if (auto* page = self.get(); page && selected->success()) page->ResetExchangeUI();
            return AsyncOperation<>::Success();
        });
        return AsyncOperation<>::Success();
    });
}

// Undoes a send at both levels: the view goes back to the middle of its handle, which reverses the
// fly-off, and ResetCardData brings the handle back to its start.
void ExchangeScene::ResetExchangeUI() {
    _state = State::Ready;
    if (auto* view = _myCardObject.get()) view->rectTransform().localPosition({0, 0, 0});
    ResetCardData();
    if (auto* button = _changeCardButton.get()) {
        button->node().SetActive(true);
        button->SetButtonEnable(true);
    }
}

// Online simply leaves. Face to face, back first withdraws a send that still stands and keeps the
// page; with none standing it cancels on the server and leaves only if that succeeds.
void ExchangeScene::BackScene() {
    if (_param->exchangeMethod == ExchangeMethodMode::Online) {
        PageScene::BackScene();
        return;
    }
    if (_coSendCardData) {
        // Matters during the fly-off: a coroutine left running would go on and post the card after
        // all.
        _coSendCardData.Stop();
        _coSendCardData = {};
        sceneManager().ClosePopup<ExchangeCancelPopup>();
        CancelSendExchange();
        return;
    }
    Engine::Handle<ExchangeScene> self(this);
    AsyncOperationHelper::Select(Exchange()->PostExchangeCancel(), [self](const auto& cancel) {
        // The qualified name calls the base version; a plain BackScene() would come back into this
        // method and post another cancel.
        if (auto* page = self.get(); page && cancel->success()) page->PageScene::BackScene();
        return AsyncOperation<>::Success();
    });
}

void ExchangeScene::SendOnline() {
    const std::string typed = _sendMessageTIO ? _sendMessageTIO->text() : std::string();
    auto body = std::make_shared<OnlineExchangeSendRequestData>();
    body->exchangeCardId = _param->myCardData.id;
    body->frontSide = _param->myCardData.GetFrontSide(false);
    body->selectUserId = _param->targetUserId;
    body->selectCardId = _param->targetCardId;
    // An empty field sends the default message, so the application always carries some text.
    body->message = typed.empty() ? TextDefines::Exchange::olExchangeApplyMsgDefault() : typed;
    const std::string operationId = Engine::Io::Ulid::NewUlid().ToString();
    Engine::Handle<ExchangeScene> self(this);
    // The answer handler keeps its own reference to the param, so the popup and the deletion below
    // work even if the page is gone by then. Only the state and the reset need the page.
    auto param = _param;
    auto service = Quor::Services::Services::Get<OnlineExchangeService>();
    AsyncOperationHelper::Select(service->PostOnlineExchangeSend(operationId, body), [self, param](const auto& send) {
        auto* page = self.get();
        if (!send->success()) {
            // The card and the change button come back for another try; the typed message is left
            // in its field.
            if (page) page->ResetExchangeUI();
            return AsyncOperation<>::Success();
        }
        if (page) page->_state = State::Applied;
        if (IsUlid(param->targetCardId))
            Quor::NameCardObject::DeleteCard(param->targetCardId, Quor::CardSavePathType::TempCard);
        const bool tutorial = TutorialManager::IsOnlineExchangeTutorial();
        auto toList = [] {
            auto list = std::make_shared<OnlineExchangeListScene::Param>();
            list->isShowFilterPopup = false;
            sceneManager().JumpToScene<OnlineExchangeListScene>(list);
        };
        // In the tutorial OK finishes the step and goes home; otherwise it leads to the list,
        // which opens without its filter popup.
        auto onOk = [tutorial, toList] {
            if (!tutorial) {
                toList();
                return;
            }
            TutorialManager::Instance().CompleteOnlineExchangeStep();
            sceneManager().JumpToScene<HomeScene>();
        };
        MessagePopup::OpenOK(TextDefines::Exchange::oliExchangeApplyCompletePopupTitle(),
                             Quor::Core::StringFormat::Format(TextDefines::Exchange::oliExchangeApplyCompletePopupMsg(),
                                                              param->targetProducerName),
                             onOk, false, !tutorial, true,
                             tutorial ? std::function<void()>() : std::function<void()>(toList));
        return AsyncOperation<>::Success();
    });
}

// Flag, view and label change together, so the text names the side now in sight. InitWithParameter
// enables the button only for a card with both sides.
void ExchangeScene::OnClickReverseButton() {
    _isReverse = !_isReverse;
    if (auto* view = _myCardObject.get()) view->Swap(0, std::nullopt);
    if (auto* label = _reverseText.get())
        label->text(_isReverse ? TextDefines::Exchange::cardBack() : TextDefines::Exchange::cardFront());
}

void ExchangeScene::OnClickChangeCardButton() {
    auto picker = std::make_shared<ExchangeSettingScene::SceneParam>();
    // The picker's callback holds the param and no handle to this page: the choice is made on
    // another page, when this one may no longer exist.
    auto param = _param;
    picker->onSelectNameCard = [param](std::shared_ptr<Quor::Model::Data::MycardInfoData> card) {
        OnSelectNameCardFromExchangeSetting(param, std::move(card));
    };
    picker->selectNameCardId = _param->myCardData.id;
    sceneManager().ChangeScene<ExchangeSettingScene>(picker);
}

void ExchangeScene::OnSelectNameCardFromExchangeSetting(std::shared_ptr<Quor::Model::Data::MycardInfoData> card) {
    OnSelectNameCardFromExchangeSetting(_param, std::move(card));
}

void ExchangeScene::OnSelectNameCardFromExchangeSetting(const std::shared_ptr<SceneParam>& param,
                                                        std::shared_ptr<Quor::Model::Data::MycardInfoData> card) {
    // Without a card or a param, or with the card already in use, there is nothing to change and
    // no popup opens.
    if (!card || !param || card->id.value_or("") == param->myCardData.id) return;
    auto change = std::make_shared<ExchangeChangePopup::SceneParam>();
    change->beforeExchangeCardData = param->myCardData.mycardInfoData;
    change->afterExchangeCardData = card;
    change->onChangedCard = [param, card] {
        // Works on a copy, so the param of the page being left stays as it was. Partner, urls and
        // method carry over and only the own card differs; the jump opens ExchangeScene with it,
        // so the new card goes through the same loading check.
        auto next = std::make_shared<SceneParam>(*param);
        next->myCardData = ExchangeCardData(card);
        sceneManager().JumpToScene<ExchangeScene>(next);
    };
    sceneManager().OpenPopup<ExchangeChangePopup>(change, false, true);
}

// Twelve handles filled by the template, and _cmw, the header window that commonMenuWindow finds
// at run time.
void ExchangeScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_myCardDragAble);
    v(_myCardObject);
    v(_myCardHitArea);
    v(_targetCharaIcon);
    v(_targetUserText);
    v(_reverseButton);
    v(_reverseText);
    v(_changeCardButton);
    v(_myCardSlideCollision);
    v(_sendMessageTIO);
    v(_targetCardObject);
    v(_completeExchangeButton);
    v(_cmw);
}
