/*
 * Translates between an object's style values and the gradient component that draws them. Colours
 * and offset pass through the owner's base rotation, forwards on writing and backwards on reading,
 * while offset and angle are also rescaled between a normalised value and the component's range.
 * Both targets are held by handle and looked up on each call, so a missing gradient makes setters
 * do nothing and getters return defaults.
 */
#include "card/canvas/GradientStyleHelper.h"

#include "card/canvas/NormalizedRange.h"
#include "card/canvas/ObjectBase.h"

#include <algorithm>
#include <cmath>

namespace Quor::Helper::NameCardObject {

GradientStyleHelper::GradientStyleHelper(Engine::GraphicGradient& gradient, ObjectBase& baseObj)
    : _gradient(&gradient), _baseObj(&baseObj) {}

Engine::Quaternion GradientStyleHelper::BaseRotation() const {
    const ObjectBase* owner = _baseObj.get();
    return owner ? owner->baseRotation() : Engine::Quaternion::identity();
}

// Decides the colour order for both gradient accessors; 89.6 rounds to 90 and counts.
bool GradientStyleHelper::QuarterTurned() const {
    // Whole degrees: the Euler angles of a quarter turn come back a hair off 90.
    return std::lround(BaseRotation().eulerAngles().z) == 90;
}

GradientStyleHelper::Colors GradientStyleHelper::gradient() const {
    const Engine::GraphicGradient* g = _gradient.get();
    if (!g) return {};
    // Must stay the exact inverse of the setter's permutation: c[0] is written to color2 and read
    // back from there, c[1] through color4, and so on. Changing one side alone would shuffle the
    // colours on each read and write round trip.
    if (QuarterTurned()) return {g->color2(), g->color4(), g->color1(), g->color3()};
    return {g->color1(), g->color2(), g->color3(), g->color4()};
}

void GradientStyleHelper::gradient(const Colors& c) {
    Engine::GraphicGradient* g = _gradient.get();
    if (!g) return;
    // Four fully transparent colours mean no gradient: the component is switched off and its
    // stored colours are left untouched.
    if (std::all_of(c.begin(), c.end(), [](const Engine::Color& k) { return k.a == 0; })) {
        g->enabled(false);
        return;
    }
    g->enabled(true);
    if (QuarterTurned()) {
        g->color1(c[2]);
        g->color2(c[0]);
        g->color3(c[3]);
        g->color4(c[1]);
    } else {
        g->color1(c[0]);
        g->color2(c[1]);
        g->color3(c[2]);
        g->color4(c[3]);
    }
}

void GradientStyleHelper::offset(Engine::Vector2 value) {
    Engine::GraphicGradient* g = _gradient.get();
    if (!g || (value.x == 0.5f && value.y == 0.5f)) return;
    const Engine::Vector3 raw{NormalizedRange::Lerp(OffsetMin, OffsetMax, value.x),
                              NormalizedRange::Lerp(OffsetMin, OffsetMax, value.y), 0};
    // Scaling comes before rotation because the range applies to the unrotated axes; under a 90
    // degree base rotation, raw (a, b) is stored as (-b, a).
    g->offset((BaseRotation() * raw).xy());
}

Engine::Vector2 GradientStyleHelper::offset() const {
    const Engine::GraphicGradient* g = _gradient.get();
    if (!g) return {0.5f, 0.5f};
    // Undoes the setter's steps in reverse order, rotation first and then the range.
    const Engine::Vector3 back = BaseRotation().Inverse() * Engine::Vector3{g->offset()};
    return {NormalizedRange::InverseLerp(OffsetMin, OffsetMax, back.x),
            NormalizedRange::InverseLerp(OffsetMin, OffsetMax, back.y)};
}

float GradientStyleHelper::rotation() const {
    const Engine::GraphicGradient* g = _gradient.get();
    // Unlike the offset, the angle ignores the base rotation.
    return g ? NormalizedRange::InverseLerp(RotationMin, RotationMax, g->rotation()) : 0.5f;
}

void GradientStyleHelper::rotation(float value) {
    if (Engine::GraphicGradient* g = _gradient.get())
        g->rotation(NormalizedRange::Lerp(RotationMin, RotationMax, value));
}

} // namespace Quor::Helper::NameCardObject
