#include "ui/HomeButton.h"

#include "engine/scene/Canvas.h"
#include "ui/SceneButton.h"
#include "ui/ShieldManager.h"

void HomeButton::OnCreate() {
    BaseScript::OnCreate();
    if (auto* b = _button.get()) b->SetOnClick([this] { OnClick(); });
    if (auto* t = _text.get()) t->SetActive(false);
}

void HomeButton::OnDisabled() {
    BaseScript::OnDisabled();
    if (_raised) Lower();
}

void HomeButton::OnClick() {
    if (_raised) {
        Lower();
        if (auto jump = junpToHome) jump();
        return;
    }
    _raised = true;
    auto& canvas = GetOrAddComponent<Engine::Canvas>();
    canvas.overrideSorting(true);
    canvas.sortingOrder(RaisedOrder);
    if (auto* t = _text.get()) t->SetActive(true);
    Engine::Handle<HomeButton> self(this);
    Quor::ShieldManager::ShowPopupShield([self] {
        if (auto* h = self.get()) h->Lower();
    });
}

void HomeButton::Lower() {
    if (!_raised) return;
    _raised = false;
    if (auto* canvas = GetComponent<Engine::Canvas>()) canvas->overrideSorting(false);
    if (auto* t = _text.get()) t->SetActive(false);
    Quor::ShieldManager::HidePopupShield(0.2f);
}

void HomeButton::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_button);
    v(_text);
}
