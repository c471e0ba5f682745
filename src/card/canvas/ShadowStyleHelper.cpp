/*
 * Drives one shadow component as either a drop shadow or an outline and converts between
 * normalised values and distances in the object's units. The component's style decides which of
 * the two is active, and the getter of the inactive one returns its neutral value. Each setter
 * also remembers the normalised value, so that OnRectSizeChanged can compute the distance again
 * for a new size.
 */
#include "card/canvas/ShadowStyleHelper.h"

#include "card/canvas/NormalizedRange.h"
#include "card/canvas/ObjectBase.h"

#include <algorithm>
#include <cmath>

namespace Quor::Helper::NameCardObject {

using Engine::ShadowStyle;

namespace {
const Engine::Vector2 NoShadow{0.5f, 0.5f};
}

ShadowStyleHelper::ShadowStyleHelper(Engine::GraphicShadow& shadow, ObjectBase& baseObj)
    : _bgShadow(&shadow), _baseObj(&baseObj) {
    // Clears whatever style the component came with, so a caller has to set a shadow or an outline
    // after making the helper.
    shadow.style(ShadowStyle::None);
}

float ShadowStyleHelper::ShorterSide() const {
    const ObjectBase* owner = _baseObj.get();
    if (!owner) return 0;
    const Engine::Rect r = owner->rectTransform().rect();
    return std::min(r.width, r.height);
}

Engine::Quaternion ShadowStyleHelper::BaseRotation() const {
    const ObjectBase* owner = _baseObj.get();
    return owner ? owner->baseRotation() : Engine::Quaternion::identity();
}

Engine::Vector2 ShadowStyleHelper::shadowPosition() const {
    const Engine::GraphicShadow* s = _bgShadow.get();
    if (!s || s->style() != ShadowStyle::Shadow) return NoShadow;
    const float range = ShadowRangeRate * ShorterSide();
    // The stored distance includes the base rotation, so it is turned back before the axes are
    // normalised; otherwise a rotated kind would read back other values than were set.
    const Engine::Vector3 back = BaseRotation().Inverse() * Engine::Vector3{s->effectDistance()};
    return {NormalizedRange::InverseLerp(-range, range, back.x), NormalizedRange::InverseLerp(-range, range, back.y)};
}

void ShadowStyleHelper::shadowPosition(Engine::Vector2 value) {
    Engine::GraphicShadow* s = _bgShadow.get();
    if (!s) return;
    // A centred offset only ends a drop shadow. An active outline stays, which lets a caller write
    // a neutral shadow without losing the outline.
    if (NormalizedRange::IsZero(value.x - 0.5f) && NormalizedRange::IsZero(value.y - 0.5f)) {
        if (s->style() == ShadowStyle::Shadow) {
            s->style(ShadowStyle::None);
            _currentShadowPosition = NoShadow;
        }
        return;
    }
    s->style(ShadowStyle::Shadow);
    _currentShadowPosition = value;
    // With a shorter side of 200 the range is -50..50, so (0.75, 0.5) gives (25, 0). A base
    // rotation of 90 degrees about z then stores (0, 25).
    const float range = ShadowRangeRate * ShorterSide();
    const Engine::Vector3 raw{NormalizedRange::Lerp(-range, range, value.x),
                              NormalizedRange::Lerp(-range, range, value.y), 0};
    s->effectDistance((BaseRotation() * raw).xy());
}

float ShadowStyleHelper::outline() const {
    const Engine::GraphicShadow* s = _bgShadow.get();
    if (!s || s->style() != ShadowStyle::Outline8) return 0;
    return NormalizedRange::InverseLerp(0, OutlineRangeRate * ShorterSide(), s->effectDistance().x);
}

void ShadowStyleHelper::outline(float value) {
    Engine::GraphicShadow* s = _bgShadow.get();
    if (!s) return;
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (!NormalizedRange::IsZero(v)) {
        s->style(ShadowStyle::Outline8);
        _currentOutline = v;
        // A value of 0.5 on a shorter side of 200 gives 0.5 * 0.1 * 200 = 10. Both axes get the
        // same width, so the getter needs to read x only.
        const float width = v * OutlineRangeRate * ShorterSide();
        s->effectDistance({width, width});
    } else if (s->style() == ShadowStyle::Outline8) {
        s->style(ShadowStyle::None);
        _currentOutline = 0;
    }
}

Engine::Color ShadowStyleHelper::shadowColor() const {
    const Engine::GraphicShadow* s = _bgShadow.get();
    return s ? s->effectColor() : Engine::Color{0, 0, 0, 0.5f};
}

void ShadowStyleHelper::shadowColor(Engine::Color c) {
    if (Engine::GraphicShadow* s = _bgShadow.get()) s->effectColor(c);
}

ShadowStyle ShadowStyleHelper::style() const {
    const Engine::GraphicShadow* s = _bgShadow.get();
    return s ? s->style() : ShadowStyle::None;
}

void ShadowStyleHelper::style(ShadowStyle value) {
    Engine::GraphicShadow* s = _bgShadow.get();
    // Setting the current style again keeps the remembered values; a real change resets them to
    // neutral.
    if (!s || s->style() == value) return;
    _currentShadowPosition = NoShadow;
    _currentOutline = 0;
    s->style(value);
}

// Uses the remembered values because the getters would measure the old distance against the new
// size. An outline of 0.5 on a side of 200 is 10 wide; after shrinking to 100 the getter would
// return 1, while the remembered 0.5 gives the right width of 5.
void ShadowStyleHelper::OnRectSizeChanged() {
    const Engine::GraphicShadow* s = _bgShadow.get();
    if (!s) return;
    if (s->style() == ShadowStyle::Shadow && _currentShadowPosition)
        shadowPosition(*_currentShadowPosition);
    else if (s->style() == ShadowStyle::Outline8 && _currentOutline)
        outline(*_currentOutline);
}

} // namespace Quor::Helper::NameCardObject
