#pragma once
// PrintDataOutputScene: the print-data export of one own card, for now a placeholder that shows
// its name and the card's id.

#include <memory>
#include <string>
#include <string_view>

#include "api/records/MycardRecords.h"
#include "ui/PlaceholderScene.h"

class PrintDataOutputScene : public PlaceholderPage {
public:
    static constexpr std::string_view ClassName = "PrintDataOutputScene";
    static void BuildTemplate(Engine::Node& root) { Build<PrintDataOutputScene>(root); }

    struct SceneParam : BaseSceneParam {
        std::shared_ptr<Quor::Model::Data::MycardInfoData> cardData;
        SceneParam() = default;
        explicit SceneParam(std::shared_ptr<Quor::Model::Data::MycardInfoData> card) : cardData(std::move(card)) {}
    };

    std::string DescribeParameter(const SceneParamPtr& sceneParam) const override {
        auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
        return param && param->cardData ? "cardId=" + param->cardData->id.value_or("") : std::string();
    }
};
