#pragma once
// HomeButton: the two-stage home button of the page header and the card preview. The first tap
// arms it: it lifts its own canvas above the popup dimmer, shows its caption and plays
// "goActive"; a tap on the dimmer disarms it ("leaveActive", the canvas back to the order it had
// when it was created); only a tap on the armed button runs junpToHome. A button that goes out of
// view disarms itself, so the dimmer never stays up.

#include "core/BaseScript.h"

#include <functional>

#include "engine/scene/Color.h"

namespace Engine {
class Canvas;
class Node;
} // namespace Engine
namespace Quor {
class ObjectAnimation;
}
class CommonButton;

class HomeButton : public BaseScript {
public:
    static constexpr int RaisedOrder = 2020;

    std::function<void()> junpToHome;

    // The button on a 200 x 100 holder (its face of that colour, the caption under it, the swell
    // of "goActive" and "leaveActive"), as the header and the card preview show it.
    static HomeButton& BuildTemplate(Engine::Node& holder, Engine::Color face);

    bool isRaised() const { return _raised; }
    int defaultOrder() const { return _defaultOrder; }
    void OnClickHomeButton_SetActive();
    void LeaveHomeBtnActive();
    void OnClickHomeButton_OnActive();

    // Template settings; the animation may be missing and the canvas is made when it is.
    Engine::Handle<CommonButton> _button;
    Engine::Handle<Quor::ObjectAnimation> _objectAnimation;
    Engine::Handle<Engine::Canvas> _canvas;
    Engine::Handle<Engine::Node> _textBase;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;
    void OnDisabled() override;

private:
    void SetOnTap(void (HomeButton::*stage)());

    int _defaultOrder = 0;
    bool _raised = false;
};
