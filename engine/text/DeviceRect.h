#pragma once
// Whole-pixel rectangles of a cairo target: where a transformed rectangle lands, the clip, and
// their intersections, for sizing the buffers of effects drawn in device pixels.

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace Engine {

struct DeviceRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // half-open

    int width() const { return std::max(0, x1 - x0); }
    int height() const { return std::max(0, y1 - y0); }
    bool empty() const { return width() == 0 || height() == 0; }
    DeviceRect Grown(int by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    friend bool operator==(const DeviceRect&, const DeviceRect&) = default;

    friend DeviceRect Intersect(const DeviceRect& a, const DeviceRect& b) {
        return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    }
    friend DeviceRect Union(const DeviceRect& a, const DeviceRect& b) {
        if (a.empty()) return b;
        if (b.empty()) return a;
        return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    }

    // The pixels a user-space rectangle covers through m, grown by pad pixels; empty when the
    // numbers are not finite, and held within 2^24 px of the origin (beyond any buffer).
    static DeviceRect Bounds(const cairo_matrix_t& m, double x, double y, double w, double h, double pad = 0) {
        double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
        for (double px : {x, x + w})
            for (double py : {y, y + h}) {
                double dx = px, dy = py;
                cairo_matrix_transform_point(&m, &dx, &dy);
                minX = std::min(minX, dx);
                maxX = std::max(maxX, dx);
                minY = std::min(minY, dy);
                maxY = std::max(maxY, dy);
            }
        if (!std::isfinite(minX + minY + maxX + maxY + pad)) return {};
        static constexpr double kLimit = 1 << 24;
        const auto at = [](double v) { return std::clamp(v, -kLimit, kLimit); };
        return {int(std::floor(at(minX - pad))), int(std::floor(at(minY - pad))), int(std::ceil(at(maxX + pad))),
                int(std::ceil(at(maxY + pad)))};
    }

    // The current clip of cr in device pixels.
    static DeviceRect Clip(cairo_t* cr) {
        double x1, y1, x2, y2;
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        cairo_restore(cr);
        cairo_matrix_t identity;
        cairo_matrix_init_identity(&identity);
        return Bounds(identity, x1, y1, x2 - x1, y2 - y1);
    }
};

} // namespace Engine
