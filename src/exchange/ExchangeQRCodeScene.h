#pragma once
// ExchangeQRCodeScene: finds an exchange partner by QR code. Shows the user's id as a QR code and
// scans the back camera for the partner's: a read id selects that partner (QR code); the scanned
// phone's start button asks the server who selected it. Either answer opens the exchange page.

#include "api/records/ExchangeRecords.h"
#include "core/CancellationToken.h"
#include "exchange/ExchangeCardData.h"
#include "ui/PageScene.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class RawImage;
class TextLabel;
} // namespace Engine
class CommonButton;
class QRIcon;

class ExchangeQRCodeScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "ExchangeQRCodeScene";
    static void BuildTemplate(Engine::Node& root);

    // A text that failed its select is not read again for this long.
    static constexpr double SameTextPause = 3.0;

    struct SceneParam : BaseSceneParam {
        std::int64_t myUserId = 0;
        ExchangeCardData myCardData;
    };

    // The user id of an exchange QR code: ASCII digits only, without sign, spaces or leading
    // zeros, at most INT64_MAX.
    static std::optional<std::int64_t> ParseUserId(std::string_view text);
    // Side A thumbnail, side A card, side B thumbnail, side B card.
    static std::vector<std::string> UrlsOf(const Quor::Model::Data::ExchangeSelectResponseData& answer);

    // Template settings.
    Engine::Handle<Engine::RawImage> _cameraRawImage;
    Engine::Handle<Engine::Node> _cameraAreaObject;
    Engine::Handle<QRIcon> _qrIcon;
    Engine::Handle<CommonButton> _exchangeStartButton;
    Engine::Handle<Engine::TextLabel> _searchQRText;
    Engine::Handle<Engine::TextLabel> _recieveQRText;

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void InitAsync(std::function<void()> onComplete) override;
    void SceneStart() override;
    std::optional<Bgm> startBGMSound() const override { return Bgm::bgm_002; }
    SceneParamPtr GetCommonMenuWindowParam() override;
    void PrepareChangeScene(std::function<void()> onComplete) override;

    void OnClickExchangeStartButton();
    // One scan pass.
    void ReadQrAsync();

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    Engine::Routine CoStartScan();
    Engine::Routine CoResumeAfterDialogs(std::string text);
    void OnRead(std::optional<std::string> text);
    void OpenExchange(const Quor::Model::Data::ExchangeSelectResponseData& answer);

    std::shared_ptr<SceneParam> _param;
    Quor::CancellationTokenSource _cancelSource;
    std::string _ignoredText;
    double _ignoredUntil = 0;
    bool _opening = false;
};
