/*
 * Reported content movement and pointer release both end in ShowAndHide, which sets the canvas
 * group to full alpha and starts a fade to 0. Between pointer down and up, _pressing holds that
 * back. These paths share the one tween in _tween, which is killed on destruction.
 */
#include "ui/VisualizeScrollingScrollbarBase.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/ScrollRect.h"
#include "engine/tween/SceneTweens.h"

#include <cmath>

namespace Quor {

void VisualizeScrollingScrollbarBase::OnCreate() {
    BaseScript::OnCreate();
    _scrollbar = GetComponent<Engine::Scrollbar>();
}

void VisualizeScrollingScrollbarBase::OnEnabled() { BaseScript::OnEnabled(); }

void VisualizeScrollingScrollbarBase::OnDestroyed() {
    if (_tween) _tween->Kill();
    _tween.reset();
    BaseScript::OnDestroyed();
}

void VisualizeScrollingScrollbarBase::OnScrollRectValueChanged(float p) {
    if (_pressing) {
        _anchoredPos = p;
        return;
    }
    const float old = _anchoredPos;
    _anchoredPos = p;
    // Measured against the report just before. _anchoredPos starts at -10, so a first report of 0
    // is a move of 10, passes 0.5 and shows the bar.
    if (std::fabs(p - old) < scrollDetectThreshold) return;
    ShowAndHide();
}

void VisualizeScrollingScrollbarBase::ShowAndHide() {
    if (_tween && _tween->IsPlaying()) {
        _tween->Restart(true);
        return;
    }
    Engine::CanvasGroup* group = _canvasGroup.get();
    if (!group) return;
    group->alpha(1);
    _tween = Engine::SceneTweens::Fade(*group, 0, FadeDuration);
    _tween->SetDelay(Engine::Runtime::Current().time().deltaTime());
}

void VisualizeScrollingScrollbarBase::OnPointerDown(Engine::PointerEventData&) {
    _pressing = true;
    // Without this a running fade would go on lowering the alpha while the bar is held.
    if (_tween && _tween->IsPlaying()) _tween->Kill();
    if (Engine::CanvasGroup* group = _canvasGroup.get()) group->alpha(1);
}

void VisualizeScrollingScrollbarBase::OnPointerUp(Engine::PointerEventData&) {
    _pressing = false;
    ShowAndHide();
}

void VisualizeScrollingScrollbarBase::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_canvasGroup);
    v(_scrollbar);
}

void ScrollRectExtensions::ResetScroll(Engine::ScrollRect& sr) {
    sr.StopMovement();
    sr.normalizedPosition({0, 0});
}

} // namespace Quor
