/*
 * Runs a panel's title and its show and hide animations, with each template reference optional.
 * Callers can chain work on the callbacks of Show and Hide, because these run even when the panel
 * has no animation player.
 */
#include "ui/CommonPopup.h"

#include "engine/scene/Text.h"
#include "ui/FadeAnimationPlayer.h"

std::string CommonPopup::labelText() const {
    auto* l = _label.get();
    return l ? l->text() : std::string();
}

void CommonPopup::labelText(const std::string& text) {
    if (auto* l = _label.get()) l->text(text);
}

// Without a player the callback runs before Show returns, so callers must not rely on a delay.
void CommonPopup::Show(std::function<void()> onComplete) {
    if (auto* p = _player.get())
        p->Play("show_popup", std::move(onComplete));
    else if (onComplete)
        onComplete();
}

void CommonPopup::Hide(std::function<void()> onComplete) {
    if (auto* p = _player.get())
        p->Play("hide_popup", std::move(onComplete));
    else if (onComplete)
        onComplete();
}

// A panel without a player counts as idle.
bool CommonPopup::IsProcessing() const {
    auto* p = _player.get();
    return p && p->IsProcessing();
}

void CommonPopup::StopAllAnimation() {
    if (auto* p = _player.get()) p->StopAll();
}

void CommonPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_label);
    v(_ok);
    v(_cancel);
    v(_player);
}
