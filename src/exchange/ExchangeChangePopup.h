#pragma once
// ExchangeChangePopup: the exchange card change confirmation, for now a placeholder that shows its
// name and the two cards' names: "OK" stores the new exchange card id, then, whatever the result,
// closes and calls onChangedCard; "キャンセル" closes.

#include <functional>
#include <memory>
#include <string_view>

#include "api/records/MycardRecords.h"
#include "ui/PlaceholderScene.h"

class ExchangeChangePopup : public PlaceholderPopup {
public:
    static constexpr std::string_view ClassName = "ExchangeChangePopup";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::shared_ptr<Quor::Model::Data::MycardInfoData> beforeExchangeCardData;
        std::shared_ptr<Quor::Model::Data::MycardInfoData> afterExchangeCardData;
        std::function<void()> onChangedCard;
    };

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    std::string DescribeParameter(const SceneParamPtr& sceneParam) const override;
    void OnClickOk() override;

private:
    std::shared_ptr<SceneParam> _param;
    bool _sending = false;
};
