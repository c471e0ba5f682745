#pragma once
// Drawing a layout onto a plain background and finding its ink, for the text tests.

#include "engine/render/CairoSurface.h"
#include "engine/render/Image.h"
#include "engine/text/TextLayout.h"

#include <array>
#include <cstdlib>
#include <functional>

namespace TextTest {

// The layout drawn with its box at (x, y) onto a w x h picture of the background colour.
inline Engine::Render::Image Draw(Engine::TextLayout& layout, int w, int h,
                                  const Engine::TextMaterial* material = nullptr,
                                  Engine::Render::Rgba8 background = {255, 255, 255, 255}, double x = 0, double y = 0) {
    Engine::Render::CairoSurface surface(w, h);
    cairo_t* cr = cairo_create(surface.native());
    cairo_set_source_rgba(cr, background.r / 255.0, background.g / 255.0, background.b / 255.0, background.a / 255.0);
    cairo_paint(cr);
    layout.Draw(cr, x, y, 1, material);
    cairo_destroy(cr);
    return surface.ToImage();
}

// Bounding box {minX, minY, maxX, maxY} of the pixels for which `inked` holds; -1s when none.
inline std::array<int, 4> Box(const Engine::Render::Image& img,
                              const std::function<bool(Engine::Render::Rgba8)>& inked) {
    std::array<int, 4> box{-1, -1, -1, -1};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (inked(img.GetPixel(x, y))) {
                if (box[0] < 0 || x < box[0]) box[0] = x;
                if (box[1] < 0 || y < box[1]) box[1] = y;
                box[2] = std::max(box[2], x);
                box[3] = std::max(box[3], y);
            }
    return box;
}

// Pixels darker than a white background.
inline std::array<int, 4> InkBox(const Engine::Render::Image& img) {
    return Box(img, [](Engine::Render::Rgba8 p) { return p.r + p.g + p.b < 3 * 200; });
}

inline int Distance(Engine::Render::Rgba8 a, Engine::Render::Rgba8 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

} // namespace TextTest
