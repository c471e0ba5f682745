/*
 * Shows the user's id as a QR code while reading the partner's code from the camera, and opens the
 * exchange page with the server's answer. Scanning is a chain of single reads: ReadQrAsync starts
 * one, and OnRead either starts the next, waits for a dialog to close, or sends the id that was
 * read. The start button is a second way in, without a scanned id. Both ways meet in OpenExchange,
 * where _opening lets the first answer through; _cancelSource ends the chain when the page is
 * left.
 */
#include "exchange/ExchangeQRCodeScene.h"

#include "api/services/ExchangeService.h"
#include "api/services/Services.h"
#include "core/AsyncOperationHelper.h"
#include "core/QrCodeHelper.h"
#include "core/TextDefines.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "exchange/DeviceCameraManager.h"
#include "exchange/ExchangeScene.h"
#include "exchange/QRIcon.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

#include <limits>

using Quor::AsyncOperation;
using Quor::AsyncOperationHelper;
using Quor::ScreenTemplates;
using Quor::Model::Data::ExchangeAutoSelectRequestData;
using Quor::Model::Data::ExchangeSelectRequestData;
using Quor::Model::Data::ExchangeSelectResponseData;
using Quor::Services::ExchangeService;

namespace {

std::shared_ptr<ExchangeService> Exchange() { return Quor::Services::Services::Get<ExchangeService>(); }
double Now() { return Engine::Runtime::Current().time().time(); }

} // namespace

// Accepts plain decimal digits without sign, spaces or leading zeros, so each id has exactly one
// accepted spelling; "0" itself passes, "07" does not. The limit of 19 characters is the length of
// the largest 64-bit signed value.
std::optional<std::int64_t> ExchangeQRCodeScene::ParseUserId(std::string_view text) {
    if (text.empty() || text.size() > 19) return std::nullopt;
    if (text.size() > 1 && text.front() == '0') return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        // Tests before multiplying, because signed overflow is undefined. After 922337203685477580
        // a digit 7 gives the limit 922337203685477580 and passes, reaching exactly the maximum; a
        // digit 8 gives the limit 922337203685477579 and is refused.
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Returns four entries in a fixed order, thumbnail before card and side A before side B. A missing
// URL stays as an empty string, so the positions never shift.
std::vector<std::string> ExchangeQRCodeScene::UrlsOf(const ExchangeSelectResponseData& answer) {
    return {answer.sideAThumbnailUrl.value_or(""), answer.sideACardUrl.value_or(""),
            answer.sideBThumbnailUrl.value_or(""), answer.sideBCardUrl.value_or("")};
}

void ExchangeQRCodeScene::BuildTemplate(Engine::Node& root) {
    using ST = ScreenTemplates;
    Engine::Node& content = ST::PageLayout(root);
    auto& page = root.AddComponent<ExchangeQRCodeScene>();
    Engine::UiBuilder camera = Engine::UiBuilder(content).Child("CameraArea");
    camera.Pos(-440, -40).Size(720, 720);
    ST::Fill(camera.node(), {0, 0, 0, 1});
    page._cameraAreaObject.Reset(&camera.node());
    Engine::UiBuilder raw = Engine::UiBuilder(content).Child("CameraRawImage");
    raw.Size(720, 720);
    page._cameraRawImage.Reset(&raw.Add<Engine::RawImage>());

    // The code is white on transparent: the dark area under it is its background.
    Engine::UiBuilder area = Engine::UiBuilder(content).Child("QRArea");
    area.Pos(440, 40).Size(360, 360);
    ST::Fill(area.node(), ST::HeaderBar);
    Engine::UiBuilder icon = area.Child("QRIcon");
    icon.Size(300, 300);
    auto& qr = icon.Add<QRIcon>();
    qr._iconImage.Reset(&icon.Add<Engine::Image>());
    page._qrIcon.Reset(&qr);

    Engine::UiBuilder search = Engine::UiBuilder(content).Child("SearchQRText");
    search.Pos(-440, 370).Size(760, 60);
    page._searchQRText.Reset(&ST::Label(search.node(), "Label", "", 32, ST::Ink));
    Engine::UiBuilder receive = Engine::UiBuilder(content).Child("RecieveQRText");
    receive.Pos(440, 290).Size(760, 60);
    page._recieveQRText.Reset(&ST::Label(receive.node(), "Label", "", 32, ST::Ink));
    page._exchangeStartButton.Reset(&ST::Button(content, "ExchangeStartButton", "", ST::Positive, 440, -260, 420, 110));
}

void ExchangeQRCodeScene::Init() {
    PageScene::Init();
    if (auto* raw = _cameraRawImage.get(); raw && _cameraAreaObject) {
        // The camera picture is moved into the camera area as its first child and centred there.
        // It stays hidden until InitAsync knows that the camera is running.
        _cameraAreaObject->InsertChild(0, raw->node());
        raw->rectTransform().localPosition({0, 0, 0});
        raw->node().SetActive(false);
    }
    if (auto* icon = _qrIcon.get()) icon->node().SetActive(false);
    Engine::Handle<ExchangeQRCodeScene> self(this);
    if (auto* button = _exchangeStartButton.get())
        button->SetText(TextDefines::Exchange::exchangeQrCodeStart()).SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickExchangeStartButton();
        });
    // A fresh source, because one cancelled by an earlier PrepareChangeScene would keep
    // ReadQrAsync from starting.
    _cancelSource = Quor::CancellationTokenSource();
    if (auto* label = _searchQRText.get()) label->text(TextDefines::QrReader::searchQRTitle());
    if (auto* label = _recieveQRText.get()) label->text(TextDefines::QrReader::recieveQRTitle());
}

void ExchangeQRCodeScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) _param = std::move(param);
    // Without a parameter of the expected type a default one is used, so the later reads of _param
    // need no null check.
    if (!_param) _param = std::make_shared<SceneParam>();
    if (auto* icon = _qrIcon.get()) {
        // The code holds the bare decimal id, the same form ParseUserId reads on the partner's
        // device.
        icon->SetupQRIcon(std::to_string(_param->myUserId));
        icon->node().SetActive(true);
    }
}

// Completes once the camera has answered, running or not. Without a camera the page is cancelled
// through DeviceCameraManager, but onComplete is still passed on.
void ExchangeQRCodeScene::InitAsync(std::function<void()> onComplete) {
    Engine::Handle<ExchangeQRCodeScene> self(this);
    DeviceCameraManager::Instance().PrepareCamera([self, onComplete](bool running) mutable {
        auto* page = self.get();
        if (!page) return;
        if (!running) {
            DeviceCameraManager::CancelPageForNoCamera();
        } else if (auto* raw = page->_cameraRawImage.get()) {
            raw->node().SetActive(true);
            DeviceCameraManager::Instance().SetCameraTexture(*raw);
        }
        page->PageScene::InitAsync(std::move(onComplete));
    });
}

void ExchangeQRCodeScene::SceneStart() {
    PageScene::SceneStart();
    StartTask(CoStartScan());
}

Engine::Routine ExchangeQRCodeScene::CoStartScan() {
    // Scanning needs a texture to read from, and it may not exist yet when the scene starts.
    co_yield Engine::WaitWhile{[] { return DeviceCameraManager::Instance().cameraTexture() == nullptr; }};
    ReadQrAsync();
}

SceneBase::SceneParamPtr ExchangeQRCodeScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndHome);
}

// Starts a single read. A failed read arrives in OnRead as no text, which simply leads to the next
// one.
void ExchangeQRCodeScene::ReadQrAsync() {
    if (_cancelSource.isCancellationRequested()) return;
    Engine::Handle<ExchangeQRCodeScene> self(this);
    const auto camera = DeviceCameraManager::Instance().cameraTexture();
    AsyncOperationHelper::Select(Quor::Core::QrCodeHelper::ReadQrAsync(camera, _cancelSource),
                                 [self](const auto& read) {
                                     if (auto* page = self.get())
                                         page->OnRead(read->success() ? read->result() : std::optional<std::string>());
                                     return AsyncOperation<>::Success();
                                 });
}

// Nothing happens after cancellation or once the exchange page is opening, which ends the chain.
// Otherwise each branch sees to it that at most one read or request follows, so reads do not pile
// up.
void ExchangeQRCodeScene::OnRead(std::optional<std::string> text) {
    if (_cancelSource.isCancellationRequested() || _opening) return;
    // A code whose request failed is skipped for a while, as the camera probably still points at
    // it and would bring the error straight back. A different code is taken at once.
    if (!text || text->empty() || (*text == _ignoredText && Now() < _ignoredUntil)) {
        ReadQrAsync();
        return;
    }
    const auto userId = ParseUserId(*text);
    Engine::Handle<ExchangeQRCodeScene> self(this);
    if (!userId) {
        // No read runs while the message is up; closing it starts the next.
        MessagePopup::OpenOKRegisterClose(
            TextDefines::Exchange::exchangeQrCodeErrorPopupTitle(), TextDefines::Exchange::exchangeQrCodeError(),
            nullptr,
            [self] {
                if (auto* page = self.get()) page->ReadQrAsync();
            },
            false, true, true);
        return;
    }
    auto select = std::make_shared<ExchangeSelectRequestData>();
    select->exchangeType = ExchangeSelectRequestData::ExchangeTypeEnum::QRCode;
    select->selectUserId = *userId;
    const std::string read = *text;
    AsyncOperationHelper::Select(Exchange()->PostExchangeSelect(select), [self, read](const auto& selected) {
        auto* page = self.get();
        if (!page) return AsyncOperation<>::Success();
        if (selected->success() && selected->result()) {
            page->OpenExchange(*selected->result());
        } else if (!page->_cancelSource.isCancellationRequested()) {
            // The error dialog is up: scanning resumes once it is closed, past the same code.
            page->StartTask(page->CoResumeAfterDialogs(read));
        }
        return AsyncOperation<>::Success();
    });
}

Engine::Routine ExchangeQRCodeScene::CoResumeAfterDialogs(std::string text) {
    // One yield first, so that the popup test below does not run in the same step as the failed
    // answer.
    co_yield nullptr;
    // Waiting messages count too, since another dialog could follow the one just closed.
    co_yield Engine::WaitUntil{
        [] { return sceneManager().currentPopup() == nullptr && !sceneManager().hasWaitingMsgPopup(); }};
    _ignoredText = std::move(text);
    // The pause is counted from the closing of the dialogs, not from the failure, so time spent
    // reading the message does not use it up.
    _ignoredUntil = Now() + SameTextPause;
    ReadQrAsync();
}

// Leaves the choice of partner to the server, so no user id is sent. Scanning goes on meanwhile,
// and a failed answer leaves the page as it is.
void ExchangeQRCodeScene::OnClickExchangeStartButton() {
    auto body = std::make_shared<ExchangeAutoSelectRequestData>();
    body->exchangeType = ExchangeAutoSelectRequestData::ExchangeTypeEnum::QRCode;
    Engine::Handle<ExchangeQRCodeScene> self(this);
    AsyncOperationHelper::Select(Exchange()->PostExchangeAutoSelect(body), [self](const auto& selected) {
        if (auto* page = self.get(); page && selected->success() && selected->result())
            page->OpenExchange(*selected->result());
        return AsyncOperation<>::Success();
    });
}

// A scan and the start button can both have a request under way. The first successful answer sets
// _opening and changes the scene; a later one returns here, so the exchange page is not opened
// twice.
void ExchangeQRCodeScene::OpenExchange(const ExchangeSelectResponseData& answer) {
    if (_opening) return;
    _opening = true;
    auto param = std::make_shared<ExchangeScene::SceneParam>();
    param->targetUserId = answer.selectUserId;
    param->targetIconId = answer.selectIconId;
    param->targetProducerName = answer.selectProducerName.value_or("");
    param->targetCardId = answer.exchangeCardId.value_or("");
    param->targetUrlCards = UrlsOf(answer);
    param->myCardData = _param->myCardData;
    param->exchangeMethod = ExchangeScene::ExchangeMethodMode::QRCode;
    sceneManager().ChangeScene<ExchangeScene>(param);
}

void ExchangeQRCodeScene::PrepareChangeScene(std::function<void()> onComplete) {
    auto& camera = DeviceCameraManager::Instance();
    // The camera is shared through one manager, so it is destroyed only while it is shown in this
    // page's image and not when another view has taken it over.
    if (camera.IsShownIn(_cameraRawImage.get())) camera.DestroyCamera();
    // Ends the read chain: a read that answers after this is dropped in OnRead, and ReadQrAsync
    // starts no new one.
    _cancelSource.Cancel();
    PageScene::PrepareChangeScene(std::move(onComplete));
}

void ExchangeQRCodeScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_cameraRawImage);
    v(_cameraAreaObject);
    v(_qrIcon);
    v(_exchangeStartButton);
    v(_searchQRText);
    v(_recieveQRText);
}
