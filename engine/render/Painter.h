#pragma once
// Draws UI primitives with cairo onto a surface: rectangles (plain and rounded), images with a
// colour tint and preserve-aspect, clipping and transforms. Coordinates are surface pixels with
// y growing downwards.

#include "engine/render/CairoSurface.h"
#include "engine/render/Image.h"

#include <cairo.h>

#include <optional>

namespace Engine::Render {

// Straight-alpha colour with components in 0..1.
struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct PaintRect {
    double x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PaintRect&, const PaintRect&) = default;
};

// Affine map x' = xx*x + xy*y + x0, y' = yx*x + yy*y + y0 (cairo's layout).
struct PaintMatrix {
    double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;
};

struct ImageDrawOptions {
    Rgba tint;                       // multiplies every pixel
    bool preserveAspect = false;     // fit the source's aspect inside the rectangle, centred
    std::optional<PaintRect> source; // part of the image in its pixels (sprites); whole image when absent
    bool smooth = true;              // bilinear; false = nearest pixel
};

class Painter {
public:
    explicit Painter(CairoSurface& target);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    cairo_t* context() const { return _cr; }
    int width() const { return _width; }
    int height() const { return _height; }

    void Clear(Rgba color = {0, 0, 0, 0});
    void Save();
    void Restore();

    void Translate(double x, double y);
    void Rotate(double radians);
    void Scale(double sx, double sy);
    void Transform(const PaintMatrix& m);
    void SetTransform(const PaintMatrix& m);
    PaintMatrix transform() const;

    // Clips are intersected with the current one and undone by Restore.
    void ClipRect(const PaintRect& r);
    void ClipRoundedRect(const PaintRect& r, double radius);

    void FillRect(const PaintRect& r, Rgba color);
    // The radius is limited to half the shorter side.
    void FillRoundedRect(const PaintRect& r, double radius, Rgba color);
    void StrokeRoundedRect(const PaintRect& r, double radius, double lineWidth, Rgba color);

    void DrawImage(const CairoSurface& image, const PaintRect& dest, const ImageDrawOptions& options = {});
    void DrawImage(const Image& image, const PaintRect& dest, const ImageDrawOptions& options = {});

    // Where the image lands inside `dest` with preserve-aspect.
    static PaintRect FitAspect(const PaintRect& dest, double sourceWidth, double sourceHeight);
    // A copy whose colour channels are multiplied by the tint's (alpha unchanged).
    static CairoSurface Tinted(const CairoSurface& image, Rgba tint);

private:
    void RoundedRectPath(const PaintRect& r, double radius);

    cairo_t* _cr = nullptr;
    int _width = 0;
    int _height = 0;
};

} // namespace Engine::Render
