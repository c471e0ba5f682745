/*
 * Keeps the visuals of on/off controls in step with an engine toggle, which holds the actual
 * state. Setters write to the toggle, and its value-changed event comes back through subscriptions
 * that swap a sprite or activate one of two objects. CommonToggleButton also scales itself while
 * pressed and lets a drag cancel the press, whereas ToggleButtonCompo hands drags to the
 * surrounding scroll area. The subscriptions are made in OnCreate or OnFirstFrame, so changes
 * before that moment are not seen through the event.
 */
#include "ui/CommonToggleButton.h"

#include "engine/scene/Graphic.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/Text.h"
#include "engine/scene/Toggle.h"
#include "engine/tween/SceneTweens.h"
#include "ui/SoundManager.h"

// ---- CommonToggleButton ----

void CommonToggleButton::OnCreate() {
    BaseScript::OnCreate();
    auto* toggle = _toggle.get();
    // A template may leave the toggle unset; one is then found or added on this node, so the code
    // below can rely on it.
    if (!toggle) {
        toggle = &GetOrAddComponent<Engine::Toggle>();
        _toggle.Reset(toggle);
    }
    // The sprite swap in OnValueChanged shows the state, so the toggle's own transition is turned
    // off.
    toggle->transition(Engine::SelectionTransition::None);
    // Both label kinds are looked up, and SetText writes to whichever exist.
    if (!_text) _text.Reset(GetComponentInChildren<Engine::Text>(true));
    if (!_textTMPro) _textTMPro.Reset(GetComponentInChildren<Engine::RichText>(true));
    _valueChanged = toggle->onValueChanged.Subscribe([this](bool isOn) { OnValueChanged(isOn); });
}

void CommonToggleButton::OnValueChanged(bool isOn) {
    if (auto* toggle = _toggle.get())
        if (auto* image = dynamic_cast<Engine::Image*>(toggle->targetGraphic().get())) image->sprite(isOn ? _on : _off);
    // Calling a copy keeps the running function alive even if it replaces _onClick through
    // SetAction.
    if (auto action = _onClick) action(isOn);
}

void CommonToggleButton::On() {
    if (auto* t = _toggle.get()) t->isOn(true);
}

void CommonToggleButton::Off() {
    if (auto* t = _toggle.get()) t->isOn(false);
}

CommonToggleButton& CommonToggleButton::SetText(const std::string& text) {
    if (auto* t = _text.get()) t->text(text);
    if (auto* t = _textTMPro.get()) t->text(text);
    return *this;
}

void CommonToggleButton::OnPointerDown(Engine::PointerEventData&) {
    if (auto* t = _toggle.get()) t->enabled(true);
    auto& rt = rectTransform();
    // The release returns to this remembered scale, so the feedback also works for a button not
    // scaled to 1: a base of 0.8 shrinks to 0.72 and goes back to 0.8.
    _baseScale = rt.localScale();
    Engine::TweenManager::Instance().Kill(&rt, false);
    Engine::SceneTweens::LocalScale(rt, Engine::Vector3{_baseScale.x * 0.9f, _baseScale.y * 0.9f, _baseScale.z * 0.9f},
                                    0.1);
}

void CommonToggleButton::OnPointerUp(Engine::PointerEventData&) {
    auto& rt = rectTransform();
    // The press tween may still be running; it is ended first so that two tweens do not drive the
    // same scale.
    Engine::TweenManager::Instance().Kill(&rt, false);
    Engine::SceneTweens::LocalScale(rt, _baseScale, 0.1);
}

void CommonToggleButton::OnDrag(Engine::PointerEventData&) {
    // A press that became a drag must not switch the toggle.
    if (auto* t = _toggle.get()) t->enabled(false);
}

void CommonToggleButton::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_toggle);
    v(_text);
    v(_textTMPro);
}

// ---- UIToggleSwitchObject ----

void UIToggleSwitchObject::OnFirstFrame() {
    BaseScript::OnFirstFrame();
    auto* toggle = GetComponent<Engine::Toggle>();
    if (!toggle) return;
    // The subscription reports only later changes, so the state at the start is applied by hand.
    OnSelectImage(toggle->isOn());
    _valueChanged = toggle->onValueChanged.Subscribe([this](bool isOn) { OnSelectImage(isOn); });
}

void UIToggleSwitchObject::OnSelectImage(bool isOn) {
    if (auto* on = _on.get()) on->SetActive(isOn);
    if (auto* off = _off.get()) off->SetActive(!isOn);
}

void UIToggleSwitchObject::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_on);
    v(_off);
}

// ---- ToggleButtonCompo ----

namespace Quor {

bool ToggleButtonCompo::isOn() const {
    auto* t = _toggle.get();
    return t && t->isOn();
}

void ToggleButtonCompo::isOn(bool value) {
    if (auto* t = _toggle.get()) t->isOn(value);
    // Applied directly as well, so the objects match the value before OnFirstFrame has subscribed
    // or when there is no toggle.
    ShowState(value);
}

void ToggleButtonCompo::ShowState(bool on) {
    if (auto* o = _onObject.get()) o->SetActive(on);
    if (auto* o = _offObject.get()) o->SetActive(!on);
}

std::string ToggleButtonCompo::label() const {
    auto* l = _lable.get();
    return l ? l->text() : std::string();
}

void ToggleButtonCompo::label(const std::string& value) {
    if (auto* l = _lable.get()) l->text(value);
}

Engine::Handle<Engine::ToggleGroup> ToggleButtonCompo::group() const {
    auto* t = _toggle.get();
    return t ? t->group() : Engine::Handle<Engine::ToggleGroup>{};
}

void ToggleButtonCompo::group(Engine::Handle<Engine::ToggleGroup> g) {
    if (auto* t = _toggle.get()) t->group(g);
}

// No subscription is returned or stored, so a listener added here cannot be removed through this
// class.
void ToggleButtonCompo::AddValueChangedListener(std::function<void(bool)> listener) {
    if (auto* t = _toggle.get()) t->onValueChanged.AddListener(std::move(listener));
}

void ToggleButtonCompo::SetToggleEnable(bool e) {
    if (auto* t = _toggle.get()) t->enabled(e);
}

void ToggleButtonCompo::OnClickToggle() { SoundManagerEx::Play(Se::se_001); }

void ToggleButtonCompo::OnFirstFrame() {
    BaseScript::OnFirstFrame();
    auto* t = _toggle.get();
    if (!t) return;
    _valueChanged = t->onValueChanged.Subscribe([this](bool on) { ShowState(on); });
}

Engine::ScrollRect* ToggleButtonCompo::scrollView() {
    // The search starts at the parent, not at this node. A found scroll area is cached; while none
    // is found, each drag event searches again.
    if (!_scr && node().parent()) _scr.Reset(node().parent()->GetComponentInParent<Engine::ScrollRect>());
    return _scr.get();
}

void ToggleButtonCompo::OnBeginDrag(Engine::PointerEventData& e) {
    if (auto* s = scrollView()) s->OnBeginDrag(e);
}

void ToggleButtonCompo::OnDrag(Engine::PointerEventData& e) {
    if (auto* s = scrollView()) s->OnDrag(e);
}

void ToggleButtonCompo::OnEndDrag(Engine::PointerEventData& e) {
    if (auto* s = scrollView()) s->OnEndDrag(e);
}

void ToggleButtonCompo::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_lable);
    v(_toggle);
    v(_onObject);
    v(_offObject);
}

} // namespace Quor
