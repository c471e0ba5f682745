/*
 * Scans QR codes in a loop until a card that can be exchanged is found or the scene is left.
 * Opening the scene readies the camera and puts its picture behind the page; once a texture
 * exists, each ReadQrAsync pass ends in OnRead. OnRead starts the next pass itself, shows a popup
 * whose closing does so, or looks the card up and jumps to the recheck. _cancelSource stops the
 * loop: Init renews it and PrepareChangeScene cancels it. The callbacks hold a handle to the scene
 * and test it, since the scene may be gone when they run.
 */
#include "exchange/QRReaderScene.h"

#include "api/records/AccountRecords.h"
#include "api/services/CardService.h"
#include "api/services/MyNameCardService.h"
#include "api/services/Services.h"
#include "app/BackgroundManager.h"
#include "content/UserDataManager.h"
#include "core/AsyncOperationHelper.h"
#include "core/QrCodeHelper.h"
#include "core/TextDefines.h"
#include "engine/io/Ulid.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "exchange/DeviceCameraManager.h"
#include "exchange/ExchangeRecheckScene.h"
#include "ui/CommonMenuWindow.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

using Quor::AsyncOperation;
using Quor::AsyncOperationHelper;
using Quor::ScreenTemplates;
using Quor::ShieldManager;

namespace {
constexpr float ShieldFade = 0.2f;
}

// The id is written back from the parsed value instead of passing the text through, so the repeat
// check in OnRead, the search in the user's own cards and the request all work on one spelling.
std::optional<std::string> QRReaderScene::CardIdOf(std::string_view text) {
    auto id = Engine::Io::Ulid::Parse(text);
    if (!id) return std::nullopt;
    return id->ToString();
}

void QRReaderScene::BuildTemplate(Engine::Node& root) {
    using ST = ScreenTemplates;
    // The page itself is see-through: the camera picture is the global background.
    Engine::Node& body = ST::Frame(root);
    auto& page = root.AddComponent<QRReaderScene>();
    Engine::UiBuilder header = Engine::UiBuilder(body).Child("HeaderText");
    header.Pos(0, 380).Size(1700, 80);
    ST::Fill(header.node(), {1, 1, 1, 0.8f});
    // The label is built empty; Init puts the text in.
    page._headerTxt.Reset(&ST::Label(header.node(), "Label", "", 36, ST::Ink));
    Engine::UiBuilder frame = Engine::UiBuilder(body).Child("ReadFrame");
    frame.Pos(0, -40).Size(560, 560);
    ST::Fill(frame.node(), {1, 1, 1, 0.15f});
}

void QRReaderScene::Init() {
    PageScene::Init();
    if (auto* label = _headerTxt.get()) label->text(TextDefines::QrReader::headerText());
    // Needed if the scene is initialised again after it was left: with the cancelled source still
    // in place, ReadQrAsync and NextPass would return at once.
    _cancelSource = Quor::CancellationTokenSource();
}

// The two backgrounds are switched as a pair, and the wanted one is shown before the other is
// hidden.
void QRReaderScene::SetCameraBg(bool useCamera) {
    auto& background = BackgroundManager::Instance();
    if (useCamera) {
        background.ShowRawImage();
        background.HideBgImage();
    } else {
        background.ShowBgImage();
        background.HideRawImage();
    }
}

// The base class's InitAsync, and with it onComplete, waits for the camera's answer, so the
// background is already chosen when the page goes on.
void QRReaderScene::InitAsync(std::function<void()> onComplete) {
    Engine::Handle<QRReaderScene> self(this);
    DeviceCameraManager::Instance().PrepareCamera([self, onComplete](bool running) mutable {
        auto* page = self.get();
        if (!page) return;
        // Without a running camera this puts the ordinary background back before the page is
        // cancelled.
        page->SetCameraBg(running);
        if (!running)
            DeviceCameraManager::CancelPageForNoCamera();
        else if (auto* raw = BackgroundManager::Instance().bgRawImage())
            DeviceCameraManager::Instance().SetCameraTexture(*raw);
        page->PageScene::InitAsync(std::move(onComplete));
    });
}

void QRReaderScene::SceneStart() {
    PageScene::SceneStart();
    StartTask(CoStartScan());
}

Engine::Routine QRReaderScene::CoStartScan() {
    // A pass takes the texture once, at its start, so the first pass has to wait until there is
    // one.
    co_yield Engine::WaitWhile{[] { return DeviceCameraManager::Instance().cameraTexture() == nullptr; }};
    ReadQrAsync();
}

SceneBase::SceneParamPtr QRReaderScene::GetCommonMenuWindowParam() {
    auto header = std::make_shared<CommonMenuWindow::SceneParam>();
    header->titleText = TextDefines::QrReader::qrReaderTitle();
    return header;
}

void QRReaderScene::NextPass() {
    if (!_cancelSource.isCancellationRequested()) ReadQrAsync();
}

void QRReaderScene::ReadQrAsync() {
    if (_cancelSource.isCancellationRequested()) return;
    Engine::Handle<QRReaderScene> self(this);
    const auto camera = DeviceCameraManager::Instance().cameraTexture();
    AsyncOperationHelper::Select(Quor::Core::QrCodeHelper::ReadQrAsync(camera, _cancelSource),
                                 [self](const auto& read) {
                                     // A failed read is handed on as no text, which OnRead treats
                                     // like a picture without a code: the next pass starts.
                                     if (auto* page = self.get())
                                         page->OnRead(read->success() ? read->result() : std::optional<std::string>());
                                     return AsyncOperation<>::Success();
                                 });
}

void QRReaderScene::OpenQRCodeCanNotFoundPopup(std::function<void()> onClose) {
    MessagePopup::OpenOKRegisterClose(TextDefines::Exchange::exchangeQrCodeErrorPopupTitle(),
                                      TextDefines::Exchange::exchangeQrCodeError(), nullptr, std::move(onClose), false,
                                      true, true);
}

void QRReaderScene::OnRead(std::optional<std::string> text) {
    // A read that was under way when the scene was left can still finish; it must not open a popup
    // or send a request then.
    if (_cancelSource.isCancellationRequested()) return;
    // Only a ULID enters the path, and only in its canonical form.
    const auto cardId = text ? CardIdOf(*text) : std::nullopt;
    // A code held in front of the camera is read again on pass after pass. If card A was refused
    // and its popup closed, the next read of A equals _lastReadCardId and only starts another
    // pass, so the popup does not come back. Only the last id is kept: after A, then B, A is
    // handled anew.
    if (!cardId || *cardId == _lastReadCardId) {
        NextPass();
        return;
    }
    _lastReadCardId = *cardId;
    Engine::Handle<QRReaderScene> self(this);
    auto resume = [self] {
        if (auto* page = self.get()) page->NextPass();
    };
    // The user's own cards are refused twice: here from the data at hand, without a request, and
    // after the lookup by the owner's id, for a card that this dictionary does not hold.
    if (Quor::Services::MyNameCardService::myCardInfoDataDict().Find(*cardId)) {
        OpenQRCodeCanNotFoundPopup(resume);
        return;
    }
    ShieldManager::ShowLoading({}, ShieldFade);
    auto cards = Quor::Services::Services::Get<Quor::Services::CardService>();
    AsyncOperationHelper::Select(cards->GetCardsCardId(*cardId), [self, resume](const auto& found) {
        // Comes before the test of the page, so the loading shield goes away even when the scene
        // no longer exists.
        ShieldManager::HideLoading(ShieldFade);
        auto* page = self.get();
        if (!page) return AsyncOperation<>::Success();
        if (!found->success() || !found->result()) {
            // Forgetting the id lets the same code be looked up again; otherwise one failed
            // request would make every following read of this card count as a repeat.
            page->_lastReadCardId.clear();
            page->NextPass();
            return AsyncOperation<>::Success();
        }
        auto user = Quor::Model::Data::UserDataManager::userInfo();
        if (user && found->result()->userId == user->id) {
            OpenQRCodeCanNotFoundPopup(resume);
            return AsyncOperation<>::Success();
        }
        // Another user's card ends the scan here: unlike the other outcomes of the lookup, this
        // one asks for no further pass.
        auto param = std::make_shared<ExchangeRecheckScene::SceneParam>();
        param->fromQrReaderScene = true;
        param->targetCardData = ExchangeCardData(found->result());
        sceneManager().JumpToScene<ExchangeRecheckScene>(param);
        return AsyncOperation<>::Success();
    });
}

void QRReaderScene::PrepareChangeScene(std::function<void()> onComplete) {
    auto& camera = DeviceCameraManager::Instance();
    // The camera is torn down and the ordinary background restored only if the background is
    // showing the camera's picture.
    if (camera.IsShownIn(BackgroundManager::Instance().bgRawImage())) {
        camera.DestroyCamera();
        SetCameraBg(false);
    }
    // Cancelled before the base class goes on with the change, so a read that ends during the
    // change starts no new pass.
    _cancelSource.Cancel();
    PageScene::PrepareChangeScene(std::move(onComplete));
}

void QRReaderScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_headerTxt);
}

void QRReaderRecheckScene::BuildTemplate(Engine::Node& root) {
    ScreenTemplates::PageLayout(root);
    root.AddComponent<QRReaderRecheckScene>();
}

SceneBase::SceneParamPtr QRReaderRecheckScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::OnlyTitle, "QRReaderRecheck");
}
