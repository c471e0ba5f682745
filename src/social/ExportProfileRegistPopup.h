#pragma once
// ExportProfileRegistPopup: offered after a card was finished, asks whether the profile used on
// the card goes into a numbered profile slot. For now a placeholder that shows the card's name and
// producer: closing it, any way, runs onComplete.

#include "api/records/MycardRecords.h"
#include "ui/PlaceholderScene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class ExportProfileRegistPopup : public PlaceholderPopup {
public:
    static constexpr std::string_view ClassName = "ExportProfileRegistPopup";
    static void BuildTemplate(Engine::Node& root) { Build<ExportProfileRegistPopup>(root); }

    struct SceneParam : BaseSceneParam {
        std::shared_ptr<Quor::Model::Data::MycardRegisterInfoData> createNameCardProfile;
        std::function<void()> onComplete;
        bool closable = true;
    };

    static void Open(std::shared_ptr<Quor::Model::Data::MycardRegisterInfoData> registerData,
                     std::function<void()> onComplete, bool closable);

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    std::string DescribeParameter(const SceneParamPtr& sceneParam) const override;
    void Close() override;

private:
    std::shared_ptr<SceneParam> _param;
};
