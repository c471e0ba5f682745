#pragma once
// ExchangeCardDetailPopup: a card's two sides as thumbnails and its producer's profile, read-only.
// An own card comes from the own-card folder and opens its preview; another user's card (online
// search) comes from the temporary folder, opens no preview and offers "交換申請".

#include "api/records/CollectionRecords.h"
#include "api/records/MycardRecords.h"
#include "ui/PopupScene.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class TextLabel;
}
namespace Quor {
class NameCardView;
class ProfileViewForOption;
} // namespace Quor
class CommonButton;

class ExchangeCardDetailPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "ExchangeCardDetailPopup";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::shared_ptr<Quor::Model::Data::MycardInfoData> myExchangeCardData;
        std::shared_ptr<Quor::Model::Data::CardInfoData> onlExchangeCardData;
        std::function<void()> onCloseAction;
        std::function<void()> onOkAction;
        std::string title;
        bool isOnlineExchange = false;
    };
    // Not important, with priority.
    static void Open(std::shared_ptr<SceneParam> param);

    // Template settings: view 0 the card's front, view 1 its other side, each with its button.
    std::array<Engine::Handle<Quor::NameCardView>, 2> _targetExchangeCards;
    std::array<Engine::Handle<CommonButton>, 2> _targetExchangeCardButtons;
    Engine::Handle<Quor::ProfileViewForOption> _cardProfileView;

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SceneStart() override;
    void OnClickCancel() override;
    void OnClickOk() override;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::shared_ptr<SceneParam> _param;
};
