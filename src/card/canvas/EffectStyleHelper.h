#pragma once
// EffectStyleHelper: the colour effects (grayscale, sepia, negative, pixelate), blur and dissolve
// of an image as six normalised slots of which at most one is non-zero. The image carries either
// the effect component or the dissolve component, never both; switching between them keeps the
// effect colour and colour mode. A zero for an effect that is not the shown one changes nothing,
// so a record's six values can be applied in order.

#include "engine/scene/Color.h"
#include "engine/scene/GraphicEffects.h"
#include "engine/scene/Node.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace Quor {
class ObjectBase;
}

namespace Quor::Helper::NameCardObject {

class EffectStyleHelper {
public:
    enum Slot { GrayScale = 0, Sepia = 1, Negative = 2, Pixel = 3, Blur = 4, Dissolve = 5 };

    EffectStyleHelper(Engine::Node& img, ObjectBase& baseObj);

    float grayScale() const { return _effectValueBuffer[GrayScale]; }
    void grayScale(float v) { SetEffectValue(Engine::EffectMode::Grayscale, GrayScale, v); }
    float sepia() const { return _effectValueBuffer[Sepia]; }
    void sepia(float v) { SetEffectValue(Engine::EffectMode::Sepia, Sepia, v); }
    float negative() const { return _effectValueBuffer[Negative]; }
    void negative(float v) { SetEffectValue(Engine::EffectMode::Negative, Negative, v); }
    float pixel() const { return _effectValueBuffer[Pixel]; }
    void pixel(float v) { SetEffectValue(Engine::EffectMode::Pixel, Pixel, v); }
    float blur() const { return _effectValueBuffer[Blur]; }
    void blur(float v) { SetBlurValue(Blur, v); }
    float disslove() const { return _effectValueBuffer[Dissolve]; }
    void disslove(float v) { SetDisslove(Dissolve, v); }

    // The alpha is the strength.
    Engine::Color effectColor() const { return _effectColor; }
    void effectColor(Engine::Color c);
    // Numbers as stored in records (Engine::ColorMode).
    std::int32_t effectColorMode() const;
    void effectColorMode(std::int32_t mode);

    // Made when missing; taking one removes the other.
    Engine::GraphicEffect& effectComponent();
    Engine::GraphicDissolve& dissolveComponent();
    Engine::GraphicEffect* presentEffect() const { return _effectComponent.get(); }
    Engine::GraphicDissolve* presentDissolve() const { return _dissolveComponent.get(); }

    void SetEffectValue(Engine::EffectMode mode, int slot, float value);
    void SetBlurValue(int slot, float value);
    void SetDisslove(int slot, float value);

    // The owner's enable hook: shows the stored effect again.
    void OnEnabled();
    void OnDisabled() {}

    bool isInit = false;

private:
    void SetEffectColor();
    void ClearSlots() { _effectValueBuffer.fill(0); }
    // Every slot 0 but this one, which takes v; the effect component taken.
    Engine::GraphicEffect& ShowOnly(int slot, float v);

    Engine::Handle<Engine::Node> _img;
    Engine::Handle<ObjectBase> _baseObj;
    std::array<float, 6> _effectValueBuffer{};
    Engine::Color _effectColor = Engine::Color::white();
    std::optional<std::int32_t> _effectColorMode;
    std::pair<float, float> _effectValue{0, 1};
    Engine::Handle<Engine::GraphicEffect> _effectComponent;
    Engine::Handle<Engine::GraphicDissolve> _dissolveComponent;
};

} // namespace Quor::Helper::NameCardObject
