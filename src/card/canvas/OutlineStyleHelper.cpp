/*
 * Maps a 0..1 width onto the style and effect distance of an outline component and back. The
 * component holds the values that the getters read on each call, so changes made to it elsewhere
 * show up here. When the handle is empty, the getters give 0, black or None and the setters do
 * nothing.
 */
#include "card/canvas/OutlineStyleHelper.h"

#include "card/canvas/NormalizedRange.h"
#include "card/canvas/ObjectBase.h"

#include <algorithm>

namespace Quor::Helper::NameCardObject {

using Engine::OutlineStyle;

OutlineStyleHelper::OutlineStyleHelper(Engine::GraphicOutline& outline, ObjectBase& baseObj)
    : _bgOutline(&outline), _baseObj(&baseObj) {
    outline.style(OutlineStyle::None);
}

float OutlineStyleHelper::objectOutline() const {
    const Engine::GraphicOutline* o = _bgOutline.get();
    // Other styles count as no width. One axis is enough because the setter writes the same
    // distance to both: 1.5 of 3 units reads as 0.5.
    if (!o || o->style() != OutlineStyle::Outline8) return 0;
    return NormalizedRange::InverseLerp(0, OutlineMax, o->effectDistance().x);
}

void OutlineStyleHelper::objectOutline(float value) {
    Engine::GraphicOutline* o = _bgOutline.get();
    if (!o) return;
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (!NormalizedRange::IsZero(v)) {
        o->style(OutlineStyle::Outline8);
        _currentOutline = v;
        o->effectDistance({OutlineMax * v, OutlineMax * v});
    } else if (o->style() == OutlineStyle::Outline8) {
        // Zero removes only the eight-way outline; a different style chosen through style() stays.
        o->style(OutlineStyle::None);
        _currentOutline = 0;
    }
}

Engine::Color OutlineStyleHelper::shadowColor() const {
    const Engine::GraphicOutline* o = _bgOutline.get();
    return o ? o->effectColor() : Engine::Color::black();
}

void OutlineStyleHelper::shadowColor(Engine::Color c) {
    if (Engine::GraphicOutline* o = _bgOutline.get()) o->effectColor(c);
}

OutlineStyle OutlineStyleHelper::style() const {
    const Engine::GraphicOutline* o = _bgOutline.get();
    return o ? o->style() : OutlineStyle::None;
}

void OutlineStyleHelper::style(OutlineStyle s) {
    Engine::GraphicOutline* o = _bgOutline.get();
    if (!o || o->style() == s) return;
    _currentOutline = 0;
    o->style(s);
}

} // namespace Quor::Helper::NameCardObject
