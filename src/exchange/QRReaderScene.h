#pragma once
// QRReaderScene: adds another producer's card to the received cards by the QR code printed on it.
// The camera fills the global background; a card id read there is looked up, the user's own cards
// are refused, any other card goes to the recheck, which stores it and comes back here.
// QRReaderRecheckScene: a page with the header "QRReaderRecheck" only, which nothing opens.

#include "core/CancellationToken.h"
#include "ui/PageScene.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class TextLabel;
}

class QRReaderScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "QRReaderScene";
    static void BuildTemplate(Engine::Node& root);

    // The canonical card id of a card QR code, or none for anything that is not a ULID.
    static std::optional<std::string> CardIdOf(std::string_view text);

    // Template setting.
    Engine::Handle<Engine::TextLabel> _headerTxt;

    void Init() override;
    void InitAsync(std::function<void()> onComplete) override;
    void SceneStart() override;
    SceneParamPtr GetCommonMenuWindowParam() override;
    void PrepareChangeScene(std::function<void()> onComplete) override;

    // One scan pass.
    void ReadQrAsync();
    void SetCameraBg(bool useCamera);
    static void OpenQRCodeCanNotFoundPopup(std::function<void()> onClose);

    const std::string& lastReadCardId() const { return _lastReadCardId; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    Engine::Routine CoStartScan();
    void OnRead(std::optional<std::string> text);
    void NextPass();

    Quor::CancellationTokenSource _cancelSource;
    std::string _lastReadCardId;
};

class QRReaderRecheckScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "QRReaderRecheckScene";
    static void BuildTemplate(Engine::Node& root);
    SceneParamPtr GetCommonMenuWindowParam() override;
};
