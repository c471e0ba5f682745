#pragma once
// LayerChangeMenuWindow: the stacking-order window of the focused object, sliding in beside the
// editor's right menu, which it hides while open. It stays open after a click so that several
// steps can follow each other.

#include "ui/WindowScene.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CommonButton;
namespace Quor {
class ObjectBase;
class ObjectAnimation;
} // namespace Quor

class LayerChangeMenuWindow : public WindowScene {
public:
    static constexpr std::string_view ClassName = "LayerChangeMenuWindow";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        Engine::Handle<Quor::ObjectBase> focusingObject;
        Engine::Handle<Engine::RectTransform> rightMenuObj;
    };
    using MenuSetting = std::pair<std::string, std::function<void(Quor::ObjectBase*)>>;
    // Front most, forward, backward, back most.
    static const std::vector<MenuSetting>& menuSettings();
    static void ResetMenuSettingsForTests();

    // A null object only force-closes the window.
    static void Open(Quor::ObjectBase* focusingObject, Engine::RectTransform* rightMenu);
    // Closes the window at once when it is open.
    static void ForceClose();

    // Template settings.
    Engine::Handle<Quor::ObjectAnimation> _objSlideAnim;
    std::vector<Engine::Handle<CommonButton>> _menuBtns;

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SceneStart() override;
    void Close() override;
    Quor::ObjectBase* focusingObject() const;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void ShowRightMenu(bool show) const;
    static std::optional<std::vector<MenuSetting>>& settingsSlot();

    Engine::Handle<Engine::RectTransform> _rightMenu;
    Engine::Handle<Quor::ObjectBase> _focusingObject;
    bool _closing = false;
};
