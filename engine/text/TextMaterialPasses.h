#pragma once
// The pixel passes of a text material drawn in device pixels, over one work area of fw x fh:
// from the glyphs' coverage to the edges of face and outline, what lies beneath (underlay and
// glow) and the finished premultiplied pixels. TextLayout rasters the glyphs and runs them.

#include "engine/text/TextLayout.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Engine::TextMaterialPasses {

inline double Finite(double v, double fallback = 0) { return std::isfinite(v) ? v : fallback; }
inline double Clamp01(double v) { return std::clamp(Finite(v), 0.0, 1.0); }
inline TextColor Multiply(TextColor a, TextColor b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The material's edges and reaches in device pixels at one scale of the device transform.
struct Measures {
    double dilate = 0, halfWidth = 0, soft = 0;
    double fade = 0; // half the width over which an edge fades: antialiasing plus the softness
    double innerEdge = 0, outerEdge = 0;
    double glowEdge = 0, glowOuter = 0;
    bool outline = false, underlay = false, glow = false;
    double ux = 0, uy = 0;      // the underlay's offset in device pixels
    int shiftX = 0, shiftY = 0; // whole pixels the underlay's reads may move
    double reach = 0;           // how far the roles reach beyond the ink

    static Measures Of(const TextMaterial& m, double usedSize, double scale, const cairo_matrix_t& userToDevice);
    // The plain face keeps the glyphs' own edges.
    bool exactFace() const { return dilate == 0 && halfWidth == 0 && soft == 0; }
};

// Per-pixel planes of a work area, kept from drawing to drawing on each thread.
struct Planes {
    std::vector<float> sd;      // signed distances to the glyphs' edges
    std::vector<float> in, out; // the face inside its edge, the whole outlined shape
    std::vector<float> shadow;  // the outlined shape with a border of zeros, for the underlay's reads
    std::vector<float> belowR, belowG, belowB, belowA; // the glow over the underlay, premultiplied
};

// The face's colours where a layer varies them (ARGB32 rows of one stride), null where not.
struct FaceLayers {
    const unsigned char* colours = nullptr;
    const unsigned char* texture = nullptr;
    int stride = 0;
};

// Signed distances where a role needs them, and the face and outlined-shape alphas.
void Edges(const Measures& k, const std::vector<std::uint8_t>& coverage, int fw, int fh, Planes& p);
// The underlay (the outlined shape read back moved by its offset) and the glow over it.
void Beneath(const Measures& k, const TextMaterial& m, int fw, int fh, Planes& p);
// The finished pixels: face over outline over what lies beneath. The caller owns the surface.
cairo_surface_t* Composite(const Measures& k, const TextMaterial& m, const TextColor& base, const FaceLayers& layers,
                           int fw, int fh, const Planes& p);

} // namespace Engine::TextMaterialPasses
