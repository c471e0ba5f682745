#pragma once
// CardFormatSettingScene: the format page of the card set-up flow. Its direction option turns the
// shared card at once, for the preview; OK stores the card's orientation and sides in the set-up
// state, back leaves the state as it was (the set-up page then turns the card back).
// FormatSettingOption: the page's two-button option row.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "card/records/NameCardData.h"
#include "core/BaseScript.h"
#include "ui/PageScene.h"

class CommonButton;
namespace Engine {
class TextLabel;
}
class EditableCanvasTwoSidesView;

class FormatSettingOption : public BaseScript {
public:
    using OnChangedSelect = std::function<void(int)>;

    void Setup(const std::string& labelText, const std::string& btn1Text, const std::string& btn2Text, int selectIndex,
               OnChangedSelect onChangedSelect);
    // The button of that index normal, the other greyed.
    void SetColorOverlay(int enableIndex);
    static void SetColorOverlay(CommonButton* button, bool enable);
    void OnClickButton(int index);

    // Template settings.
    Engine::Handle<Engine::TextLabel> _label;
    Engine::Handle<CommonButton> _btn1, _btn2;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    OnChangedSelect _onChangedSelect;
};

class CardFormatSettingScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "CardFormatSettingScene";
    static void BuildTemplate(Engine::Node& root);

    enum class Direction : int { Landscape = 0, Portant = 1 };

    struct SceneParam : BaseSceneParam {
        std::shared_ptr<Quor::Model::Data::NameCardData> nameCardData;
    };

    SceneParamPtr GetCommonMenuWindowParam() override;
    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnDirecitonSettingChanged(int index);
    void OnClickDecideButton();

    // Template settings.
    Engine::Handle<EditableCanvasTwoSidesView> _cardTwoSidesPreview;
    Engine::Handle<Engine::TextLabel> _title, _note;
    Engine::Handle<FormatSettingOption> _directionOption;
    Engine::Handle<CommonButton> _decideButton;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::shared_ptr<Quor::Model::Data::NameCardData> _nameCardData;
};
