#pragma once
// ExchangeChangePopup: confirms a change of the exchange card: the card offered now and the one
// to offer instead, side by side with their dates and names and a detail button each. OK makes
// the new card the exchange card on the server, then, whatever the outcome, closes and runs
// onChangedCard; cancel closes without a change.

#include "api/records/MycardRecords.h"
#include "ui/PopupScene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class TextLabel;
}
namespace Quor {
class MyNameCardThumbnailListElement;
}
class CommonButton;

class ExchangeChangePopup : public PopupScene {
public:
    using Card = Quor::Model::Data::MycardInfoData;
    static constexpr std::string_view ClassName = "ExchangeChangePopup";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::shared_ptr<Card> beforeExchangeCardData;
        std::shared_ptr<Card> afterExchangeCardData;
        std::function<void()> onChangedCard;
    };

    // POST users/me with only "exchange_card_id"; onComplete whatever the outcome.
    static void ChangeUsageExchange(const std::string& cardId, std::function<void()> onComplete);
    // "yyyy年MM月dd日作成" of a card's creation, as a local date.
    static std::string CreatedDateText(const Card& card);

    // Template settings.
    Engine::Handle<Quor::MyNameCardThumbnailListElement> _changedBeforeCard;
    Engine::Handle<Quor::MyNameCardThumbnailListElement> _changeAfterCard;
    Engine::Handle<Engine::TextLabel> _changedBeforeHeaderText;
    Engine::Handle<Engine::TextLabel> _changedBeforeFooterText;
    Engine::Handle<Engine::TextLabel> _changedAfterHeaderText;
    Engine::Handle<Engine::TextLabel> _changedAfterFooterText;
    Engine::Handle<CommonButton> _changedBeforeCardDetailButton;
    Engine::Handle<CommonButton> _changedAfterCardDetailButton;
    Engine::Handle<CommonButton> _cancelButton;
    Engine::Handle<CommonButton> _changeButton;

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SetCardDatas(const std::shared_ptr<Card>& before, const std::shared_ptr<Card>& after);
    void OnClickChangeButton();
    void OnClickOk() override { OnClickChangeButton(); }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void OpenDetail(bool before);

    std::shared_ptr<SceneParam> _param;
    bool _sending = false;
};
