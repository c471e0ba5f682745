#pragma once
// Everything a graphic's effect picture is made from (the graphic's colour, sprite or texture and
// their versions, its material, its effect settings, where it lands on the target), so that a
// picture kept from an earlier render is drawn again only while all of it stays the same.

#include "engine/render/EffectPass.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Graphic;
struct Rect;
} // namespace Engine

namespace Engine::Render {

struct GraphicEffects;

class EffectInputs {
public:
    // Null for graphics whose pictures are not kept (text labels: their own layout keeps them).
    static std::optional<EffectInputs> Of(const Graphic& graphic, const Rect& rect, const cairo_matrix_t& boxToDevice,
                                          const GraphicEffects& effects, const EffectPass::Region& region);

    // The same inputs, and every object this was made from still alive (so no address was
    // reused by another one).
    bool Holds(const EffectInputs& now) const;

private:
    void Add(double v);
    void Add(std::uint64_t v);
    void Add(const void* p);

    std::vector<std::uint64_t> _values;
    std::vector<std::weak_ptr<const void>> _lives;
};

} // namespace Engine::Render
