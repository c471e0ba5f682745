/*
 * Declares a popup that offers filter types as grouped toggles; the opener passes a SceneParam to
 * Open and gets the choice back through onDecided.
 */
#pragma once
// OnlineRequestExchangeFilterSettingsPopup: the request list's status filter, one choice of all,
// applications to the user and the user's own.

#include "core/Filter.h"
#include "ui/PopupScene.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class ToggleGroup;
}
namespace Quor {
class ToggleButtonCompo;
}

class OnlineRequestExchangeFilterSettingsPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "OnlineRequestExchangeFilterSettingsPopup";
    static void BuildTemplate(Engine::Node& root);

    struct TypeToggle {
        Quor::NameCardFilterType type = Quor::NameCardFilterType::OnlineReqestAll;
        Engine::Handle<Quor::ToggleButtonCompo> toggle;
    };
    struct SceneParam : BaseSceneParam {
        Quor::NameCardFilterType filterType = Quor::NameCardFilterType::OnlineReqestAll;
        // Types to offer, in display order; rows of other types are hidden.
        std::vector<Quor::NameCardFilterType> usageFilterTypes;
        // Called on OK, before the popup closes; may be empty.
        std::function<void(Quor::NameCardFilterType)> onDecided;
    };
    static void Open(std::shared_ptr<SceneParam> param);

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnClickOk() override;

    Quor::NameCardFilterType filterType() const { return _filterType; }
    // Null if no row has the type.
    TypeToggle* FindToggle(Quor::NameCardFilterType type);

    // Template settings.
    std::vector<TypeToggle> _typeToggles;
    // Keeps the toggles exclusive; InitWithParameter detaches each one briefly to set its state.
    Engine::Handle<Engine::ToggleGroup> _toggleGroup;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    // Working choice: starts from SceneParam::filterType and follows the toggles.
    Quor::NameCardFilterType _filterType = Quor::NameCardFilterType::OnlineReqestAll;
    std::function<void(Quor::NameCardFilterType)> _onDecided;
};
