#pragma once
// DesignGalleryFilterSettingsPopup: the gallery filter, one row per filter type with a toggle and
// a value field (category and brand titles, a user id, an idol name). It works on a copy that
// is rebuilt from the rows on every toggle change and finished edit; OK hands that copy back
// ({0: 0} when nothing holds), cancel nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Filter.h"
#include "gallery/DesignInfoManager.h"
#include "ui/PopupScene.h"

namespace Engine {
class TextLabel;
}
namespace Quor {
class ToggleButtonCompo;
class TextInputObject;
} // namespace Quor

class DesignGalleryFilterSettingsPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "DesignGalleryFilterSettingsPopup";
    using FilterTypes = Quor::DesignInfoManager::FilterTypes;
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        FilterTypes filterType{{0, 0}};
        std::vector<GalleryFilterToggleType> usageFilterTypes;
        std::function<void(FilterTypes)> onDecided;
    };

    struct TypeToggle {
        GalleryFilterToggleType type = GalleryFilterToggleType::None;
        Engine::Handle<Quor::ToggleButtonCompo> toggle;
        Engine::Handle<Quor::TextInputObject> toggleTextInput;
        // The toggle's label: the type's display name. Not called: the template labels the rows.
        void SetupLabel();
    };

    static void Open(std::shared_ptr<SceneParam> param);

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnClickOk() override;
    void OnTypeToggleValueChanged();
    void OnTextInputFinish(TypeToggle& row, const std::string& text);

    const FilterTypes& workingFilter() const { return _filterType; }
    TypeToggle* Row(GalleryFilterToggleType type);

    // Template settings.
    std::vector<TypeToggle> _typeToggles;
    Engine::Handle<Engine::TextLabel> _messageTxt;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    FilterTypes _filterType;
    std::function<void(FilterTypes)> _onDecided;
    bool _settingUp = false;
};
