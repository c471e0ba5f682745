#pragma once
// The per-pixel rules of the graphic effects, on premultiplied cairo surfaces in device pixels
// (straight alpha for the colour rules, results clamped): tone (grayscale, sepia, negative),
// colour modes, Gaussian blur, four-colour gradient, dissolve, and the block sampling of
// pixelate.

#include "engine/render/CairoSurface.h"
#include "engine/render/Image.h"
#include "engine/render/Painter.h"
#include "engine/scene/GraphicEffects.h"

#include <cairo.h>

#include <array>
#include <cstdint>
#include <vector>

namespace Engine::Render {

class EffectFilters {
public:
    // The dissolve's fixed edge: how far past the dissolved part the edge colour reaches, and how
    // soft the cut is (both in noise units, 0..1).
    static constexpr double kDissolveWidth = 0.1;
    static constexpr double kDissolveSoftness = 0.05;
    static constexpr std::uint32_t kDissolveSeed = 0x5eed1234;
    // The largest blur: its sigma as a share of the shorter side of the graphic.
    static constexpr double kBlurSigmaPerSide = 0.02;

    static Rgba Tone(Rgba c, EffectMode mode, double factor);
    static Rgba ApplyColor(Rgba c, ColorMode mode, Rgba color, double factor);

    static void Tone(CairoSurface& surface, EffectMode mode, double factor);
    static void ApplyColor(CairoSurface& surface, ColorMode mode, Rgba color, double factor);
    // sigma in pixels. With a mask (width x height coverage bytes) only pixels inside it count
    // and the result keeps to it, as a graphic's blur samples only its own picture.
    static void Blur(CairoSurface& surface, double sigma, const std::vector<std::uint8_t>* mask = nullptr);

    // pixelToUnit maps a surface pixel centre to the graphic's normalised coordinates, (0, 0) at
    // its bottom-left corner and (1, 1) at the top-right.
    // Corners bottom-left, bottom-right, top-left, top-right; the gradient turned by rotation
    // (degrees, counter-clockwise) about the centre, then offset added; multiplies the pixels.
    static void Gradient(CairoSurface& surface, const cairo_matrix_t& pixelToUnit, const std::array<Rgba, 4>& corners,
                         double rotationDegrees, double offsetX, double offsetY);
    static void Dissolve(CairoSurface& surface, const cairo_matrix_t& pixelToUnit, double factor, Rgba edge,
                         ColorMode mode);
    // The seeded noise the dissolve cuts along, 0..1 over the normalised coordinates.
    static double DissolveNoise(double u, double v);

    // Samples at block centres, max(2, (1 - 0.95 factor) x size) blocks per axis; the result is
    // that many pixels, drawn back at the source's place without smoothing.
    static Image Pixelate(const Image& source, double factor);
    static int PixelBlocks(int size, double factor);
};

} // namespace Engine::Render
