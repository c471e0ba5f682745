#pragma once
// OnlineExchangeFilterSettingsPopup: the search filter. One tick per kind in the template's order
// (the account kinds, the idol, the user id, all); the idol and user-id rows hold a text field
// whose text is the row's label. The offered kinds show, in the order they are offered.

#include "api/records/ProfileRecords.h"
#include "core/OrderedDictionary.h"
#include "ui/PopupScene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class TextLabel;
}
namespace Quor {
class TextInputObject;
class ToggleButtonCompo;
} // namespace Quor

class OnlineExchangeFilterSettingsPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "OnlineExchangeFilterSettingsPopup";
    static void BuildTemplate(Engine::Node& root);

    using DetailProfileType = Quor::Model::Data::DetailProfileType;
    using FilterTypes = Quor::Core::OrderedDictionary<std::int32_t, std::string>;

    struct TypeToggle {
        DetailProfileType type = DetailProfileType::None;
        Engine::Handle<Quor::ToggleButtonCompo> toggle;
        // The idol and user-id rows' text field (its text is the toggle's label).
        Engine::Handle<Quor::TextInputObject> input;
    };
    struct SceneParam : BaseSceneParam {
        FilterTypes filterType;
        std::vector<DetailProfileType> usageFilterTypes;
        std::function<void(const std::optional<FilterTypes>&)> onDecided;
    };

    static void Open(std::shared_ptr<SceneParam> param);

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SceneStart() override;
    void OnClickOk() override;
    void OnTypeToggleValueChanged();
    void OnTextInputFinish(TypeToggle& toggle, const std::string& text);

    const FilterTypes& filterType() const { return _filterType; }
    TypeToggle* FindToggle(DetailProfileType type);

    // Template settings.
    std::vector<TypeToggle> _typeToggles;
    Engine::Handle<Engine::TextLabel> _messageTxt;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    FilterTypes _filterType;
    std::function<void(const std::optional<FilterTypes>&)> _onDecided;
};
