/*
 * Wraps one cairo context, created for a target surface and destroyed with the painter, and draws
 * shapes and images through it. Transform and clip live in that context, so they carry over from
 * call to call until Restore or SetTransform changes them. Shape calls start a fresh path, build
 * it and consume it at once. Image drawing settles the source part, the destination and the tint
 * first, then paints through a temporary clip and scale.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine::Render {

Painter::Painter(CairoSurface& target)
    : _cr(cairo_create(target.native())), _width(target.width()), _height(target.height()) {}

Painter::~Painter() { cairo_destroy(_cr); }

void Painter::Clear(Rgba color) {
    // Transform and clip are dropped inside the save, so the whole surface is cleared whatever the
    // caller has set, and both come back afterwards.
    cairo_save(_cr);
    cairo_identity_matrix(_cr);
    cairo_reset_clip(_cr);
    // SOURCE replaces the pixels instead of blending, which is what lets a transparent colour
    // erase.
    cairo_set_operator(_cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(_cr, color.r, color.g, color.b, color.a);
    cairo_paint(_cr);
    cairo_restore(_cr);
}

void Painter::Save() { cairo_save(_cr); }

void Painter::Restore() { cairo_restore(_cr); }

void Painter::Translate(double x, double y) { cairo_translate(_cr, x, y); }

void Painter::Rotate(double radians) { cairo_rotate(_cr, radians); }

void Painter::Scale(double sx, double sy) { cairo_scale(_cr, sx, sy); }

void Painter::Transform(const PaintMatrix& m) {
    // cairo_matrix_t stores its members as xx, yx, xy, yy, x0, y0: column by column, so the order
    // here matters.
    cairo_matrix_t cm{m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
    cairo_transform(_cr, &cm);
}

void Painter::SetTransform(const PaintMatrix& m) {
    // Replaces the matrix, where Transform multiplies onto the current one.
    cairo_matrix_t cm{m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
    cairo_set_matrix(_cr, &cm);
}

PaintMatrix Painter::transform() const {
    cairo_matrix_t cm;
    cairo_get_matrix(_cr, &cm);
    return {cm.xx, cm.yx, cm.xy, cm.yy, cm.x0, cm.y0};
}

void Painter::RoundedRectPath(const PaintRect& r, double radius) {
    // A 100 x 20 rectangle asked for radius 50 gets 10, and a negative radius becomes 0 and takes
    // the plain rectangle below.
    const double rad = std::clamp(radius, 0.0, std::min(std::fabs(r.width), std::fabs(r.height)) / 2);
    cairo_new_path(_cr);
    if (rad <= 0) {
        cairo_rectangle(_cr, r.x, r.y, r.width, r.height);
        return;
    }
    const double x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    constexpr double kHalfPi = M_PI / 2;
    // With y down, -90 degrees points up: the arcs run clockwise from the top-right corner, and
    // cairo joins them with the straight sides.
    cairo_arc(_cr, x1 - rad, y0 + rad, rad, -kHalfPi, 0);
    cairo_arc(_cr, x1 - rad, y1 - rad, rad, 0, kHalfPi);
    cairo_arc(_cr, x0 + rad, y1 - rad, rad, kHalfPi, M_PI);
    cairo_arc(_cr, x0 + rad, y0 + rad, rad, M_PI, 3 * kHalfPi);
    cairo_close_path(_cr);
}

void Painter::ClipRect(const PaintRect& r) {
    cairo_new_path(_cr);
    cairo_rectangle(_cr, r.x, r.y, r.width, r.height);
    cairo_clip(_cr);
}

void Painter::ClipRoundedRect(const PaintRect& r, double radius) {
    RoundedRectPath(r, radius);
    cairo_clip(_cr);
}

void Painter::FillRect(const PaintRect& r, Rgba color) {
    if (color.a <= 0) return;
    cairo_new_path(_cr);
    cairo_rectangle(_cr, r.x, r.y, r.width, r.height);
    cairo_set_source_rgba(_cr, color.r, color.g, color.b, color.a);
    cairo_fill(_cr);
}

void Painter::FillRoundedRect(const PaintRect& r, double radius, Rgba color) {
    if (color.a <= 0) return;
    RoundedRectPath(r, radius);
    cairo_set_source_rgba(_cr, color.r, color.g, color.b, color.a);
    cairo_fill(_cr);
}

void Painter::StrokeRoundedRect(const PaintRect& r, double radius, double lineWidth, Rgba color) {
    if (color.a <= 0 || lineWidth <= 0) return;
    RoundedRectPath(r, radius);
    cairo_set_source_rgba(_cr, color.r, color.g, color.b, color.a);
    // The line width is in units of the current transform and is centred on the path, so half of
    // it falls outside the rectangle.
    cairo_set_line_width(_cr, lineWidth);
    cairo_stroke(_cr);
}

PaintRect Painter::FitAspect(const PaintRect& dest, double sourceWidth, double sourceHeight) {
    // A source or destination without area has no aspect to keep, and returning early avoids
    // dividing by zero.
    if (sourceWidth <= 0 || sourceHeight <= 0 || dest.width == 0 || dest.height == 0) return dest;
    const double scale = std::min(std::fabs(dest.width) / sourceWidth, std::fabs(dest.height) / sourceHeight);
    // The sign of a mirrored destination is put back after scaling by absolute sizes. For a 50 x
    // 50 source in 200 x 100 the scale is min(4, 2) = 2, giving 100 x 100 moved right by 50.
    const double w = sourceWidth * scale * (dest.width < 0 ? -1 : 1);
    const double h = sourceHeight * scale * (dest.height < 0 ? -1 : 1);
    return {dest.x + (dest.width - w) / 2, dest.y + (dest.height - h) / 2, w, h};
}

CairoSurface Painter::Tinted(const CairoSurface& image, Rgba tint) {
    CairoSurface out(image.width(), image.height());
    // Pending cairo drawing has to reach memory before the pixels are read directly.
    cairo_surface_flush(image.native());
    const unsigned char* src = cairo_image_surface_get_data(image.native());
    unsigned char* dst = cairo_image_surface_get_data(out.native());
    const int srcStride = cairo_image_surface_get_stride(image.native());
    const int dstStride = cairo_image_surface_get_stride(out.native());
    // Factors run 0..256 rather than 0..255, so 1.0 keeps a channel exact: (255 * 256 + 128) >> 8
    // = 255, while 0.5 gives 128.
    const auto factor = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 256)); };
    const std::uint32_t fr = factor(tint.r), fg = factor(tint.g), fb = factor(tint.b);
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(src + y * srcStride);
        auto* o = reinterpret_cast<std::uint32_t*>(dst + y * dstStride);
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t p = in[x];
            const std::uint32_t r = (((p >> 16) & 0xFF) * fr + 128) >> 8;
            const std::uint32_t g = (((p >> 8) & 0xFF) * fg + 128) >> 8;
            const std::uint32_t b = ((p & 0xFF) * fb + 128) >> 8;
            o[x] = (p & 0xFF000000u) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
        }
    }
    // Tells cairo that the pixels were changed behind its back.
    cairo_surface_mark_dirty(out.native());
    return out;
}

void Painter::DrawImage(const CairoSurface& image, const PaintRect& dest, const ImageDrawOptions& options) {
    if (options.tint.a <= 0 || image.width() == 0 || image.height() == 0) return;
    const PaintRect src = options.source.value_or(PaintRect{0, 0, double(image.width()), double(image.height())});
    if (src.width <= 0 || src.height <= 0) return;
    const PaintRect to = options.preserveAspect ? FitAspect(dest, src.width, src.height) : dest;
    if (to.width == 0 || to.height == 0) return;

    const bool plain = options.tint.r >= 1 && options.tint.g >= 1 && options.tint.b >= 1;
    std::optional<CairoSurface> tinted;
    // The tinted copy is held in this scope because the pattern below draws from it. This overload
    // makes a new copy on each tinted call.
    if (!plain) tinted.emplace(Tinted(image, options.tint));
    cairo_surface_t* surface = plain ? image.native() : tinted->native();

    cairo_save(_cr);
    cairo_new_path(_cr);
    cairo_rectangle(_cr, to.x, to.y, to.width, to.height);
    cairo_clip(_cr);
    cairo_translate(_cr, to.x, to.y);
    cairo_scale(_cr, to.width / src.width, to.height / src.height);
    // The source's corner lands on the origin after scaling: a part at x = 10, 20 wide, drawn 40
    // wide gets scale 2 and surface offset -10.
    cairo_set_source_surface(_cr, surface, -src.x, -src.y);
    cairo_pattern_t* pattern = cairo_get_source(_cr);
    // Without PAD, bilinear sampling at the surface's edge would mix in transparent pixels and
    // leave soft borders.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, options.smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    if (options.tint.a >= 1)
        cairo_paint(_cr);
    else
        cairo_paint_with_alpha(_cr, options.tint.a);
    cairo_restore(_cr);
}

void Painter::DrawImage(const Image& image, const PaintRect& dest, const ImageDrawOptions& options) {
    // The pixels are converted to a surface on each call, so a picture drawn repeatedly is cheaper
    // as a CairoSurface.
    CairoSurface surface(image);
    DrawImage(surface, dest, options);
}

} // namespace Engine::Render
