#pragma once
// OutlineStyleHelper: an image's eight-way outline as one normalised width over 0..3 units,
// 0 = none. Made with the outline off.

#include "engine/scene/Color.h"
#include "engine/scene/GraphicEffects.h"
#include "engine/scene/Object.h"

#include <optional>

namespace Quor {
class ObjectBase;
}

namespace Quor::Helper::NameCardObject {

class OutlineStyleHelper {
public:
    static constexpr float OutlineMax = 3;

    OutlineStyleHelper(Engine::GraphicOutline& outline, ObjectBase& baseObj);

    float objectOutline() const;
    void objectOutline(float value);
    Engine::Color shadowColor() const;
    void shadowColor(Engine::Color c);
    Engine::OutlineStyle style() const;
    void style(Engine::OutlineStyle s);

    Engine::GraphicOutline* component() const { return _bgOutline.get(); }

private:
    Engine::Handle<Engine::GraphicOutline> _bgOutline;
    Engine::Handle<ObjectBase> _baseObj;
    std::optional<float> _currentOutline;
};

} // namespace Quor::Helper::NameCardObject
