/*
 * Forwards taps on a platform button to a stored action and a click sound. OnCreate subscribes
 * Invoke to the button's click event, so taps and direct calls to Invoke share one path. The image
 * and label are handles read afresh on each use; when one is missing, changes to it are skipped
 * and getters return an empty string or white.
 */
#include "ui/SceneButton.h"

#include "engine/scene/Graphic.h"
#include "engine/scene/Selectable.h"
#include "engine/scene/Text.h"
#include "ui/SoundManager.h"

void SceneButton::OnCreate() {
    BaseScript::OnCreate();
    auto& btn = GetOrAddComponent<Engine::Button>();
    btn.transition(Engine::SelectionTransition::None);
    _click = btn.onClick.Subscribe([this] { Invoke(); });
}

Engine::Button* SceneButton::button() const { return GetComponent<Engine::Button>(); }

void SceneButton::Invoke() {
    // The action runs from a copy, so it can call SetOnClick on this button without destroying the
    // function that is still running.
    if (auto action = _onClick) action();
    if (clickSe)
        if (auto se = SoundManagerEx::SeNamed(*clickSe)) SoundManagerEx::Play(*se);
}

SceneButton& SceneButton::SetText(const std::string& text) {
    if (auto* l = label.get()) l->text(text);
    return *this;
}

std::string SceneButton::GetText() const {
    auto* l = label.get();
    return l ? l->text() : std::string();
}

SceneButton& SceneButton::SetTextColor(Engine::Color color) {
    if (auto* l = label.get()) l->color(color);
    return *this;
}

Engine::Color SceneButton::GetTextColor() const {
    auto* l = label.get();
    return l ? l->color() : Engine::Color::white();
}

void SceneButton::LockActivateImage() {
    _lockActivateImage = true;
    if (auto* i = image.get()) i->color(activateColor);
}

void SceneButton::UnlockActivateImage() {
    _lockActivateImage = false;
    if (auto* i = image.get()) i->color(normalColor);
}

void SceneButton::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(image);
    v(label);
}
