#pragma once
// HomeButton: the header's two-stage home button. The first tap lifts it above the popup
// dimmer and shows its text; a tap on the dimmer puts it back; the second tap runs junpToHome.

#include "core/BaseScript.h"

#include <functional>

class CommonButton;

class HomeButton : public BaseScript {
public:
    static constexpr int RaisedOrder = 2020;

    std::function<void()> junpToHome;
    bool isRaised() const { return _raised; }
    void OnClick();
    void Lower();

    // Template settings.
    Engine::Handle<CommonButton> _button;
    Engine::Handle<Engine::Node> _text;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;
    void OnDisabled() override;

private:
    bool _raised = false;
};
