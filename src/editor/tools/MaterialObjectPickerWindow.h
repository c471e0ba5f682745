#pragma once
// MaterialObjectPickerWindow: the picker of common and idol materials. For now it lists no
// materials: it is opened on a group (with its drop action, the idol, the close action and the
// common picker's memory of tab and scroll) so that the editor's buttons can tell which picker is
// open, and the live card closes it when an object takes the focus.

#include "engine/scene/Math.h"
#include "ui/WindowScene.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace Quor::EditorTools {
// Where the common picker was left: its tab and each tab's scroll position.
struct MaterialMenuResult {
    int lastTabIndex = 0;
    std::array<float, 4> tabScroll{};
};
} // namespace Quor::EditorTools

class MaterialObjectPickerWindow : public WindowScene {
public:
    static constexpr std::string_view ClassName = "MaterialObjectPickerWindow";
    // The built-in template (in this file, as every screen's).
    static void BuildTemplate(Engine::Node& root);

    enum class MaterialGroup { Common = 0, Idol = 1 };
    // The tapped element and where it was dropped (none: a tap).
    using OnDropOnArea = std::function<void(Engine::Node& element, std::optional<Engine::Vector3> position)>;
    struct SceneParam : BaseSceneParam {
        MaterialGroup group = MaterialGroup::Common;
        OnDropOnArea onDropOnArea;
        int idolId = -1;
        std::function<void()> onPickerClose;
        std::shared_ptr<Quor::EditorTools::MaterialMenuResult> result;
    };

    static void Open(MaterialGroup group, OnDropOnArea onDropOnArea, int idolId, std::function<void()> onPickerClose,
                     std::shared_ptr<Quor::EditorTools::MaterialMenuResult> result);
    // Closes the picker when it is open.
    static void CloseWindow();
    // The open picker, or null.
    static MaterialObjectPickerWindow* Find();

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    MaterialGroup group() const { return _param ? _param->group : MaterialGroup::Common; }
    int idolId() const { return _param ? _param->idolId : -1; }
    // The common picker's memory of where it was left; null for the idol group.
    std::shared_ptr<Quor::EditorTools::MaterialMenuResult> result() const { return _param ? _param->result : nullptr; }

private:
    std::shared_ptr<SceneParam> _param;
};
