#pragma once
// GradientStyleHelper: a four-colour gradient as the editor sets it. Colours c1..c4 are the
// bottom-left, bottom-right, top-left and top-right corners as they look on the card; for a kind
// turned by a quarter turn they are handed to the component turned back. All four at alpha 0
// switch the gradient off. The offset (normalised, (0.5, 0.5) = none) is turned by the kind's
// base rotation; the rotation (normalised over -180..180 degrees) is not.

#include "engine/scene/Color.h"
#include "engine/scene/GraphicEffects.h"
#include "engine/scene/Object.h"

#include <array>

namespace Quor {
class ObjectBase;
}

namespace Quor::Helper::NameCardObject {

class GradientStyleHelper {
public:
    using Colors = std::array<Engine::Color, 4>;
    static constexpr float OffsetMin = -1, OffsetMax = 1;
    static constexpr float RotationMin = -180, RotationMax = 180;

    GradientStyleHelper(Engine::GraphicGradient& gradient, ObjectBase& baseObj);

    Colors gradient() const;
    void gradient(const Colors& colors);
    Engine::Vector2 offset() const;
    void offset(Engine::Vector2 value);
    float rotation() const;
    void rotation(float value);

    Engine::GraphicGradient* component() const { return _gradient.get(); }

private:
    bool QuarterTurned() const;
    Engine::Quaternion BaseRotation() const;

    Engine::Handle<Engine::GraphicGradient> _gradient;
    Engine::Handle<ObjectBase> _baseObj;
};

} // namespace Quor::Helper::NameCardObject
