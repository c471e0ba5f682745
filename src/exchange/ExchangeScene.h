#pragma once
// ExchangeScene: the exchange page. The own card sits at the bottom; swiped up into the send
// area it flies off and is sent. Face to face (GPS, QR code) the page then polls the server
// once a second until the partner's card arrives, lets it drop in, vibrates and offers the
// recheck; a cancel before the arrival withdraws the card and selects the partner again. Online,
// the swipe sends an application with a message and no card comes back here.
//
// The parameter record is kept as JSON in the preferences by the online-exchange tutorial; only
// its plain fields survive that.

#include "core/PrefsBase.h"
#include "engine/runtime/Scheduler.h"
#include "exchange/ExchangeCardData.h"
#include "ui/PageScene.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class TextLabel;
}
namespace Quor {
class ProducerIcon;
class TextInputObject;
namespace CommonUI {
class ExchangeDragAbleUI;
}
} // namespace Quor
class CommonButton;
class CommonMenuWindow;
class ExchangeCardView;

class ExchangeScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "ExchangeScene";
    static void BuildTemplate(Engine::Node& root);

    static constexpr double RECEIVE_CARD_POLLING_TIME = 1.0;
    static constexpr float EXCHANGE_CARD_OFFSET_XY = 0.5f;
    static constexpr float EXCHANGE_CARD_POS_Y = 0.0f;
    static constexpr float FlyOffY = 1500;
    static constexpr double FlyOffTime = 0.5;
    static constexpr double SpringBackTime = 0.2;
    static constexpr double ReceiveDropTime = 0.5;
    // The own card's image must show within this, or the page gives up on it.
    static constexpr double CardLoadLimit = 15.0;

    enum class ExchangeMethodMode : int { GPS = 0, QRCode = 1, Online = 2 };
    enum class State { Ready, Sending, Waiting, Received, Applied };

    struct SceneParam : BaseSceneParam {
        std::int64_t targetUserId = 0;
        int targetIconId = 0;
        std::string targetProducerName;
        std::string targetCardId;
        // Side A thumbnail, side A card, side B thumbnail, side B card; empty online.
        std::vector<std::string> targetUrlCards;
        ExchangeCardData myCardData;
        ExchangeMethodMode exchangeMethod = ExchangeMethodMode::GPS;

        nlohmann::json ToJson() const;
        // Missing fields keep their defaults.
        static SceneParam FromJson(const nlohmann::json& json);
    };

    // Template settings.
    Engine::Handle<Quor::CommonUI::ExchangeDragAbleUI> _myCardDragAble;
    Engine::Handle<ExchangeCardView> _myCardObject;
    Engine::Handle<Engine::Node> _myCardHitArea;
    Engine::Handle<Quor::ProducerIcon> _targetCharaIcon;
    Engine::Handle<Engine::TextLabel> _targetUserText;
    Engine::Handle<CommonButton> _reverseButton;
    Engine::Handle<Engine::TextLabel> _reverseText;
    Engine::Handle<CommonButton> _changeCardButton;
    Engine::Handle<Engine::Node> _myCardSlideCollision;
    Engine::Handle<Quor::TextInputObject> _sendMessageTIO;
    Engine::Handle<ExchangeCardView> _targetCardObject;
    Engine::Handle<CommonButton> _completeExchangeButton;

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void InitAsync(std::function<void()> onComplete) override;
    void SceneStart() override;
    std::optional<Bgm> startBGMSound() const override { return std::nullopt; }
    SceneParamPtr GetCommonMenuWindowParam() override;
    void BackScene() override;

    void OnClickReverseButton();
    void OnClickChangeCardButton();
    void OnClickCompleteExchangeButton();
    // Bound to the end of every drag of the own card.
    void OnEndDragMyExchangeCard();
    void OnSelectNameCardFromExchangeSetting(std::shared_ptr<Quor::Model::Data::MycardInfoData> card);
    // The same for a page that is gone: the picker outlives the page that opened it.
    static void OnSelectNameCardFromExchangeSetting(const std::shared_ptr<SceneParam>& param,
                                                    std::shared_ptr<Quor::Model::Data::MycardInfoData> card);

    const std::shared_ptr<SceneParam>& param() const { return _param; }
    State state() const { return _state; }
    bool isReverse() const { return _isReverse; }
    bool sendRequest() const { return _sendRequest; }
    bool receiveRequest() const { return _receiveRequest; }
    bool hasSendTask() const { return static_cast<bool>(_coSendCardData); }
    const ExchangeCardData& targetCardData() const { return _targetCardData; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    Engine::Routine CoSendCardData();
    Engine::Routine CoReceiveCardData();
    Engine::Routine CoReceiveAnimation();
    Engine::Routine CoWaitForOwnCard(std::uint64_t attempt);
    void OnOwnCardShown(bool shown, std::function<void()> onComplete);
    void SendFaceToFace();
    void SendOnline();
    void OnReceive(std::shared_ptr<Quor::Model::Data::CollectionInfoData> card);
    void CancelSendExchange();
    void ResetCardData();
    void ResetExchangeUI();
    CommonMenuWindow* commonMenuWindow();

    std::shared_ptr<SceneParam> _param;
    Engine::Handle<CommonMenuWindow> _cmw;
    State _state = State::Ready;
    bool _isReverse = false;
    bool _sendRequest = false;
    bool _receiveRequest = false;
    bool _receiveInFlight = false;
    // Set while a send is under way and after it; cleared only by a cancel or the back key.
    Engine::RoutineHandle _coSendCardData;
    std::uint64_t _sendGeneration = 0;
    ExchangeCardData _targetCardData;
    bool _landed = false;
    std::uint64_t _ownCardAttempt = 0;
    std::function<void()> _pendingInitAsync;
};

// Stored as its own JSON form (the online-exchange tutorial keeps it in the preferences).
template <>
struct Quor::Core::JsonPrefsCodec<ExchangeScene::SceneParam> {
    static std::string Write(const ExchangeScene::SceneParam& value) { return value.ToJson().dump(); }
    static ExchangeScene::SceneParam Read(std::string_view text) {
        return ExchangeScene::SceneParam::FromJson(nlohmann::json::parse(text));
    }
};
