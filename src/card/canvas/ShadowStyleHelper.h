#pragma once
// ShadowStyleHelper: one shadow component used either as a drop shadow (a normalised offset,
// (0.5, 0.5) = none, over -m/4..m/4 per axis, turned by the kind's base rotation) or as an
// eight-way outline (a normalised width over 0..m/10), m being the shorter side of the owner's
// rectangle when used. Setting one switches the other off; both keep their proportion to the
// object's size when it is resized. Made with both off.

#include "engine/scene/Color.h"
#include "engine/scene/GraphicEffects.h"
#include "engine/scene/Object.h"

#include <optional>

namespace Quor {
class ObjectBase;
}

namespace Quor::Helper::NameCardObject {

class ShadowStyleHelper {
public:
    static constexpr float ShadowRangeRate = 0.25f;
    static constexpr float OutlineRangeRate = 0.1f;

    ShadowStyleHelper(Engine::GraphicShadow& shadow, ObjectBase& baseObj);

    Engine::Vector2 shadowPosition() const;
    void shadowPosition(Engine::Vector2 value);
    float outline() const;
    void outline(float value);
    Engine::Color shadowColor() const;
    void shadowColor(Engine::Color c);
    Engine::ShadowStyle style() const;
    void style(Engine::ShadowStyle s);
    void OnRectSizeChanged();

    Engine::GraphicShadow* component() const { return _bgShadow.get(); }

private:
    float ShorterSide() const;
    Engine::Quaternion BaseRotation() const;

    Engine::Handle<Engine::GraphicShadow> _bgShadow;
    Engine::Handle<ObjectBase> _baseObj;
    std::optional<Engine::Vector2> _currentShadowPosition;
    std::optional<float> _currentOutline;
};

} // namespace Quor::Helper::NameCardObject
