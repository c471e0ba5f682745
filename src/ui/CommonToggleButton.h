#pragma once
// On/off controls: CommonToggleButton (a toggle with press feedback whose image follows its
// state), UIToggleSwitchObject (on/off objects following a toggle) and ToggleButtonCompo (a
// labelled toggle in a scrolling list, passing drags on to the list).

#include "core/BaseScript.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventSystem.h"
#include "engine/scene/Math.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Toggle;
class ToggleGroup;
class Text;
class RichText;
class Sprite;
class ScrollRect;
} // namespace Engine

class CommonToggleButton : public BaseScript,
                           public Engine::IPointerDownHandler,
                           public Engine::IPointerUpHandler,
                           public Engine::IDragHandler,
                           public Engine::IPointerClickHandler {
public:
    const std::function<void(bool)>& onClick() const { return _onClick; }
    CommonToggleButton& SetAction(std::function<void(bool)> onClick) {
        _onClick = std::move(onClick);
        return *this;
    }
    void On();
    void Off();
    CommonToggleButton& SetText(const std::string& text);

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    // The click target is chosen at the press, before OnPointerDown re-enables a toggle that a
    // drag switched off; answering clicks here keeps this node the target, so the toggle, on
    // again by the release, gets its click.
    void OnPointerClick(Engine::PointerEventData&) override {}

    // Template settings.
    Engine::Handle<Engine::Toggle> _toggle;
    Engine::Handle<Engine::Text> _text;
    Engine::Handle<Engine::RichText> _textTMPro;
    std::shared_ptr<Engine::Sprite> _on;
    std::shared_ptr<Engine::Sprite> _off;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;

private:
    void OnValueChanged(bool isOn);
    std::function<void(bool)> _onClick;
    Engine::Vector3 _baseScale{1, 1, 1};
    Engine::Subscription _valueChanged;
};

class UIToggleSwitchObject : public BaseScript {
public:
    void OnSelectImage(bool isOn);
    Engine::Handle<Engine::Node> _on;
    Engine::Handle<Engine::Node> _off;
    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnFirstFrame() override;

private:
    Engine::Subscription _valueChanged;
};

namespace Quor {

class ToggleButtonCompo : public BaseScript,
                          public Engine::IBeginDragHandler,
                          public Engine::IDragHandler,
                          public Engine::IEndDragHandler {
public:
    bool isOn() const;
    void isOn(bool value);
    std::string label() const;
    void label(const std::string& value);
    Engine::Handle<Engine::ToggleGroup> group() const;
    void group(Engine::Handle<Engine::ToggleGroup> g);
    void AddValueChangedListener(std::function<void(bool)> listener);
    void SetToggleEnable(bool e);
    void OnClickToggle();

    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;

    // Template settings.
    Engine::Handle<Engine::RichText> _lable;
    Engine::Handle<Engine::Toggle> _toggle;
    Engine::Handle<Engine::Node> _onObject;
    Engine::Handle<Engine::Node> _offObject;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnFirstFrame() override;

private:
    void ShowState(bool on);
    Engine::ScrollRect* scrollView();
    Engine::Handle<Engine::ScrollRect> _scr;
    Engine::Subscription _valueChanged;
};

} // namespace Quor
