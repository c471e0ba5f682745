/*
 * Flattens what goes into a graphic's filtered picture into a list of 64-bit words, so that two
 * states can be compared word by word. Of walks the graphic, its sprite or texture, its material
 * and its effect components in a fixed order, and keeps weak pointers to the objects whose
 * addresses it stores. Holds is asked of the inputs kept with an older picture and is given the
 * current ones.
 */
#include "engine/render/EffectInputs.h"

#include "engine/scene/Graphic.h"
#include "engine/scene/GraphicEffects.h"
#include "engine/scene/Material.h"
#include "engine/scene/Text.h"

#include <bit>
#include <functional>

namespace Engine::Render {

// Stores the bits, not the value: 0.0 and -0.0 count as different, while a NaN with the same bits
// matches itself and does not force a redraw each time.
void EffectInputs::Add(double v) { _values.push_back(std::bit_cast<std::uint64_t>(v)); }

void EffectInputs::Add(std::uint64_t v) { _values.push_back(v); }

void EffectInputs::Add(const void* p) { _values.push_back(reinterpret_cast<std::uintptr_t>(p)); }

std::optional<EffectInputs> EffectInputs::Of(const Graphic& graphic, const Rect& rect,
                                             const cairo_matrix_t& boxToDevice, const GraphicEffects& effects,
                                             const EffectPass::Region& region) {
    if (dynamic_cast<const TextLabel*>(&graphic)) return std::nullopt;
    EffectInputs in;
    // A graphic that no shared_ptr owns gives an empty weak pointer, which counts as expired, so
    // Holds is then false even for equal words.
    in._lives.push_back(graphic.weak_from_this());
    in.Add(&graphic);
    for (double v : {boxToDevice.xx, boxToDevice.yx, boxToDevice.xy, boxToDevice.yy, boxToDevice.x0, boxToDevice.y0,
                     double(rect.width), double(rect.height)})
        in.Add(v);
    for (int v : {region.x0, region.y0, region.width, region.height}) in.Add(std::uint64_t(std::int64_t(v)));
    const Color c = graphic.EffectiveColor();
    for (float v : {c.r, c.g, c.b, c.a}) in.Add(double(v));
    // A null texture adds one zero word and no weak pointer, since an empty one would make Holds
    // fail for good. The version lets the same texture object count as changed.
    const auto texture = [&in](const std::shared_ptr<Texture2D>& t) {
        in.Add(t.get());
        if (!t) return;
        in._lives.push_back(t);
        in.Add(t->version());
    };
    if (const auto* image = dynamic_cast<const Engine::Image*>(&graphic)) {
        in.Add(std::uint64_t(image->type()));
        in.Add(std::uint64_t(image->fillMethod()));
        in.Add(std::uint64_t(image->fillOrigin()));
        in.Add(std::uint64_t(image->fillClockwise()));
        in.Add(double(image->fillAmount()));
        in.Add(std::uint64_t(image->preserveAspect()));
        const auto sprite = image->sprite();
        in.Add(sprite.get());
        if (sprite) {
            in._lives.push_back(sprite);
            for (float v :
                 {sprite->rect.x, sprite->rect.y, sprite->rect.width, sprite->rect.height, sprite->pixelsPerUnit,
                  sprite->border.left, sprite->border.bottom, sprite->border.right, sprite->border.top})
                in.Add(double(v));
            texture(sprite->texture);
        }
    } else if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
        texture(raw->texture());
        const Rect uv = raw->uvRect();
        for (float v : {uv.x, uv.y, uv.width, uv.height}) in.Add(double(v));
    }
    if (const auto material = graphic.material()) {
        in._lives.push_back(material);
        in.Add(material.get());
        in.Add(std::uint64_t(std::hash<std::string>{}(material->shader())));
        for (const auto& [name, v] : material->floats()) {
            in.Add(std::uint64_t(std::hash<std::string>{}(name)));
            in.Add(double(v));
        }
        for (const auto& [name, v] : material->colors()) {
            in.Add(std::uint64_t(std::hash<std::string>{}(name)));
            for (float f : {v.r, v.g, v.b, v.a}) in.Add(double(f));
        }
        for (const auto& [name, t] : material->textures()) {
            in.Add(std::uint64_t(std::hash<std::string>{}(name)));
            texture(t);
        }
    } else {
        // Stands where the material's address would be; a live material's address is never null,
        // so the two cases cannot match.
        in.Add(std::uint64_t(0));
    }
    // Outline and shadow are left out: Composite adds them on the target after the filters, so a
    // new shadow colour leaves the kept picture usable. Their distances count only where they
    // change the region.
    if (const GraphicEffect* e = effects.effect) {
        in.Add(std::uint64_t(e->effectMode()));
        in.Add(double(e->effectFactor()));
        in.Add(std::uint64_t(e->blurMode()));
        in.Add(double(e->blurFactor()));
        in.Add(std::uint64_t(e->colorMode()));
        const Color ec = e->effectColor();
        for (float v : {ec.r, ec.g, ec.b, e->colorFactor()}) in.Add(double(v));
    } else {
        // All ones marks a missing component, so that it differs from one whose settings are all
        // zero.
        in.Add(std::uint64_t(~0ull));
    }
    if (const GraphicDissolve* d = effects.dissolve) {
        in.Add(double(d->effectFactor()));
        const Color dc = d->color();
        for (float v : {dc.r, dc.g, dc.b, dc.a}) in.Add(double(v));
        in.Add(std::uint64_t(d->colorMode()));
    } else {
        in.Add(std::uint64_t(~0ull));
    }
    if (const GraphicGradient* g = effects.gradient) {
        for (const Color& gc : {g->color1(), g->color2(), g->color3(), g->color4()})
            for (float v : {gc.r, gc.g, gc.b, gc.a}) in.Add(double(v));
        for (float v : {g->rotation(), g->offset().x, g->offset().y}) in.Add(double(v));
    } else {
        in.Add(std::uint64_t(~0ull));
    }
    return in;
}

// Checks the weak pointers of this object, not those of now, since it is the older objects that
// may have died in between.
bool EffectInputs::Holds(const EffectInputs& now) const {
    if (_values != now._values) return false;
    for (const auto& life : _lives)
        if (life.expired()) return false;
    return true;
}

} // namespace Engine::Render
