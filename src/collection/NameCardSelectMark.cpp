/*
 * Switches a mark by fading two stacked graphics in opposite directions. Fades are registered
 * under the mark itself, so that a new switch can cancel those still running, and BuildTemplate
 * starts the graphics in the state that matches the flag's initial false.
 */
#include "collection/NameCardSelectMark.h"

#include "engine/scene/UiBuilder.h"
#include "engine/tween/SceneTweens.h"
#include "ui/QuorColor.h"

namespace Quor {

void NameCardSelectMark::isOn(bool on) {
    _isOn = on;
    // Must come before the early return. If the mark is switched on and off again before the first
    // fade step, the alphas still read as off and nothing new starts, but the pending fade would
    // go on to show the check.
    Engine::TweenManager::Instance().Kill(this);
    Engine::Image* off = _off.get();
    Engine::CanvasGroup* group = _on.get();
    const float offAlpha = on ? 0 : 1;
    const float onAlpha = on ? 1 : 0;
    // Lists bind a mark at every scroll step, mostly to the state it already shows: nothing to
    // fade then.
    if ((!off || off->color().a == offAlpha) && (!group || group->alpha() == onAlpha)) return;
    const auto target = Engine::SceneTweens::TargetOf(*this);
    if (off) Engine::SceneTweens::FadeGraphic(*off, offAlpha, FadeTime)->SetTarget(target);
    if (group) Engine::SceneTweens::Fade(*group, onAlpha, FadeTime)->SetTarget(target);
}

NameCardSelectMark& NameCardSelectMark::BuildTemplate(Engine::Node& root, float size) {
    Engine::UiBuilder mark(root);
    mark.Size(size, size);
    auto& component = mark.Add<NameCardSelectMark>();
    Engine::UiBuilder off = mark.Child("Off").Stretch();
    auto& ring = off.Add<Engine::Image>();
    ring.color({1, 1, 1, 1});
    // Lets touches pass through to the button beneath the mark.
    ring.raycastTarget(false);
    component._off.Reset(&ring);
    Engine::UiBuilder on = mark.Child("On").Stretch();
    auto& check = on.Add<Engine::Image>();
    check.color(QuorColor::common().pink);
    check.raycastTarget(false);
    auto& group = on.Add<Engine::CanvasGroup>();
    group.alpha(0);
    component._on.Reset(&group);
    return component;
}

void NameCardSelectMark::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_off);
    v(_on);
}

} // namespace Quor
