/*
 * Shows one visual effect at a time on an image by keeping a strength per slot and swapping the
 * component that draws it. The setters clamp the value, clear the slots, write their own and then
 * ask effectComponent or dissolveComponent for the component, which destroys its counterpart.
 * Colour and colour mode are stored here as well as in the component, so a newly made one can take
 * them over. OnEnabled replays the stored strengths through the same setters.
 */
#include "card/canvas/EffectStyleHelper.h"

#include "card/canvas/NormalizedRange.h"
#include "card/canvas/ObjectBase.h"

#include <algorithm>

namespace Quor::Helper::NameCardObject {

using Engine::BlurMode;
using Engine::EffectMode;

EffectStyleHelper::EffectStyleHelper(Engine::Node& img, ObjectBase& baseObj) : _img(&img), _baseObj(&baseObj) {
    // Components already on the image are adopted, but their strengths are not read: the slots
    // start at 0.
    _effectComponent = img.GetComponent<Engine::GraphicEffect>();
    _dissolveComponent = img.GetComponent<Engine::GraphicDissolve>();
}

Engine::GraphicEffect& EffectStyleHelper::effectComponent() {
    if (Engine::GraphicDissolve* dissolve = _dissolveComponent.get()) {
        // Destroyed at once, not later, so the image does not carry both components when the
        // effect is added below.
        Engine::Node::DestroyImmediate(*dissolve);
        _dissolveComponent = nullptr;
    }
    if (Engine::GraphicEffect* effect = _effectComponent.get()) return *effect;
    Engine::GraphicEffect& effect = _img->GetOrAddComponent<Engine::GraphicEffect>();
    _effectComponent = &effect;
    effect.effectColor({_effectColor.r, _effectColor.g, _effectColor.b, 1});
    effect.colorFactor(_effectColor.a);
    // With no mode chosen yet, the new component's own mode is stored, so a later switch to the
    // dissolve carries it over.
    if (!_effectColorMode) _effectColorMode = static_cast<std::int32_t>(effect.colorMode());
    effect.colorMode(static_cast<Engine::ColorMode>(*_effectColorMode));
    return effect;
}

Engine::GraphicDissolve& EffectStyleHelper::dissolveComponent() {
    if (Engine::GraphicEffect* effect = _effectComponent.get()) {
        Engine::Node::DestroyImmediate(*effect);
        _effectComponent = nullptr;
    }
    if (Engine::GraphicDissolve* dissolve = _dissolveComponent.get()) return *dissolve;
    Engine::GraphicDissolve& dissolve = _img->GetOrAddComponent<Engine::GraphicDissolve>();
    _dissolveComponent = &dissolve;
    // The dissolve gets the colour without its alpha, as no strength is set on it here; the alpha
    // stays in _effectColor for the next effect component.
    dissolve.color({_effectColor.r, _effectColor.g, _effectColor.b, 1});
    if (!_effectColorMode) _effectColorMode = static_cast<std::int32_t>(dissolve.colorMode());
    dissolve.colorMode(static_cast<Engine::ColorMode>(*_effectColorMode));
    return dissolve;
}

Engine::GraphicEffect& EffectStyleHelper::ShowOnly(int slot, float v) {
    ClearSlots();
    _effectValueBuffer[static_cast<std::size_t>(slot)] = v;
    return effectComponent();
}

void EffectStyleHelper::SetEffectValue(EffectMode mode, int slot, float value) {
    // Limits come from _effectValue, 0 to 1, so 1.4 is stored and shown as 1.
    const float v = std::clamp(value, _effectValue.first, _effectValue.second);
    if (!NormalizedRange::IsZero(v)) {
        Engine::GraphicEffect& effect = ShowOnly(slot, v);
        if (effect.effectMode() != mode) effect.effectMode(mode);
        if (effect.blurMode() != BlurMode::None) effect.blurMode(BlurMode::None);
        effect.effectFactor(v);
        return;
    }
    Engine::GraphicEffect* effect = _effectComponent.get();
    // A zero only switches off its own effect. With sepia shown at 0.6, a grayscale of 0 finds
    // another mode and leaves both the picture and the sepia slot alone.
    if (effect && effect->effectMode() == mode) {
        effect->effectMode(EffectMode::None);
        _effectValueBuffer[static_cast<std::size_t>(slot)] = 0;
    }
}

void EffectStyleHelper::SetBlurValue(int slot, float value) {
    const float v = std::clamp(value, _effectValue.first, _effectValue.second);
    if (!NormalizedRange::IsZero(v)) {
        Engine::GraphicEffect& effect = ShowOnly(slot, v);
        // Tone effects and blur share one component, so the mode is cleared here just as
        // SetEffectValue clears the blur.
        effect.effectMode(EffectMode::None);
        if (effect.blurMode() != BlurMode::Detail) effect.blurMode(BlurMode::Detail);
        effect.blurFactor(v);
        return;
    }
    Engine::GraphicEffect* effect = _effectComponent.get();
    if (effect && effect->blurMode() == BlurMode::Detail) {
        effect->blurMode(BlurMode::None);
        _effectValueBuffer[static_cast<std::size_t>(slot)] = 0;
    }
}

void EffectStyleHelper::SetDisslove(int slot, float value) {
    const float v = std::clamp(value, _effectValue.first, _effectValue.second);
    if (!NormalizedRange::IsZero(v)) {
        ClearSlots();
        _effectValueBuffer[static_cast<std::size_t>(slot)] = v;
        dissolveComponent().effectFactor(v);
        return;
    }
    // A zero keeps the dissolve component in place with factor 0; it goes when effectComponent is
    // next called.
    if (Engine::GraphicDissolve* dissolve = _dissolveComponent.get()) {
        dissolve->effectFactor(0);
        _effectValueBuffer[static_cast<std::size_t>(slot)] = 0;
    }
}

void EffectStyleHelper::effectColor(Engine::Color c) {
    _effectColor = c;
    SetEffectColor();
}

void EffectStyleHelper::SetEffectColor() {
    // The first colour makes an effect component even when no effect is shown. isInit limits this
    // to one time, and a present dissolve is not replaced just to set a colour.
    if (!isInit && !_dissolveComponent) {
        effectComponent();
        isInit = true;
    }
    const Engine::Color opaque{_effectColor.r, _effectColor.g, _effectColor.b, 1};
    if (Engine::GraphicEffect* effect = _effectComponent.get()) {
        effect->effectColor(opaque);
        effect->colorFactor(_effectColor.a);
    }
    if (Engine::GraphicDissolve* dissolve = _dissolveComponent.get()) dissolve->color(opaque);
}

std::int32_t EffectStyleHelper::effectColorMode() const {
    // A stored mode wins over the live component's; with neither there is 0.
    if (_effectColorMode) return *_effectColorMode;
    if (const Engine::GraphicEffect* effect = _effectComponent.get())
        return static_cast<std::int32_t>(effect->colorMode());
    if (const Engine::GraphicDissolve* dissolve = _dissolveComponent.get())
        return static_cast<std::int32_t>(dissolve->colorMode());
    return 0;
}

void EffectStyleHelper::effectColorMode(std::int32_t mode) {
    // Stored even with no component present, so that the next one made picks it up.
    _effectColorMode = mode;
    const auto m = static_cast<Engine::ColorMode>(mode);
    if (Engine::GraphicEffect* effect = _effectComponent.get()) effect->colorMode(m);
    if (Engine::GraphicDissolve* dissolve = _dissolveComponent.get()) dissolve->colorMode(m);
}

void EffectStyleHelper::OnEnabled() {
    const auto b = _effectValueBuffer; // each call may clear the others
    // With only sepia at 0.5 stored, the grayscale zero does nothing, sepia clears the slots and
    // writes 0.5 back, and the zeros after it find nothing of their own to switch off.
    SetEffectValue(EffectMode::Grayscale, GrayScale, b[GrayScale]);
    SetEffectValue(EffectMode::Sepia, Sepia, b[Sepia]);
    SetEffectValue(EffectMode::Negative, Negative, b[Negative]);
    SetEffectValue(EffectMode::Pixel, Pixel, b[Pixel]);
    SetBlurValue(Blur, b[Blur]);
    SetDisslove(Dissolve, b[Dissolve]);
}

} // namespace Quor::Helper::NameCardObject
