#pragma once
// ObjectMoveWindow: the nudge window of the focused object. Each arrow sends one step of one card
// pixel on a tap and one per frame while held; the back key hides the side menu's sub menu when
// the side menu is open, else closes the window.

#include "engine/scene/Math.h"
#include "ui/WindowScene.h"

#include <functional>
#include <string>
#include <string_view>

class CommonButton;

class ObjectMoveWindow : public WindowScene {
public:
    static constexpr std::string_view ClassName = "ObjectMoveWindow";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::string label;
        std::function<void(Engine::Vector2)> output;
    };

    static void Open(std::string label, std::function<void(Engine::Vector2)> output);

    // Template settings.
    Engine::Handle<CommonButton> _rightButton, _leftButton, _topButton, _bottomButton;

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnPressAndroidBackKey() override;
    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void Send(Engine::Vector2 step) const;

    std::function<void(Engine::Vector2)> _onValueChange;
};
