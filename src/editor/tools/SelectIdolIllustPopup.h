#pragma once
// SelectIdolIllustPopup: which idol illustration of a design the automatic design should replace,
// when the design holds illustrations of several idols. Both sides of the design above one toggle
// row per idol illustration, by the idol's display order; one row at a time is on. The close
// button reports the row that is on; the back key and the dimmer report nothing.

#include "card/records/NameCardData.h"
#include "ui/PopupScene.h"
#include "ui/ScrollableList.h"
#include "ui/ScrollableListView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Engine {
class ToggleGroup;
}
namespace Quor {
class ToggleButtonCompo;
}
class EditableCanvasTwoSidesView;

class SelectIdolIllustElement : public Quor::ScrollableElementBase {
public:
    // Template settings.
    Engine::Handle<Quor::ToggleButtonCompo> _toggleCompo;

    std::int64_t refKey = 0;
    bool isSelected() const;

    void Setup(const Quor::Model::Data::IdolsData& data, std::int64_t refKey, Engine::ToggleGroup& toggleGroup,
               bool select);

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};

class SelectIdolIllustPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "SelectIdolIllustPopup";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::shared_ptr<Quor::Model::Data::NameCardData> nameCardData;
        std::int64_t currentTargetRefKey = 0;
        std::function<void(std::int64_t)> onSelected;
    };

    // Template settings.
    Engine::Handle<EditableCanvasTwoSidesView> _cardTwoSidesPreview;
    Engine::Handle<Quor::ScrollableListView> _listView;
    Engine::Handle<SelectIdolIllustElement> _elementTemplate;
    Engine::Handle<Engine::ToggleGroup> _toggleGroup;

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnClickCancel() override;

    const Quor::ScrollableList<SelectIdolIllustElement>& elements() const { return _elements; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    Quor::ScrollableList<SelectIdolIllustElement> _elements;
    std::function<void(std::int64_t)> _onSelected;
};
