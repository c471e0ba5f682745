#include "engine/render/EffectFilters.h"

#include <algorithm>
#include <cmath>

namespace Engine::Render {

namespace {

double Clamp01(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

// Runs fn(straight colour) -> straight colour over every visible pixel of the surface.
template <class Fn>
void ForEachPixel(CairoSurface& surface, Fn&& fn) {
    cairo_surface_t* s = surface.native();
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < surface.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < surface.width(); ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a8 = p >> 24;
            if (a8 == 0) continue;
            const double a = a8 / 255.0;
            const Rgba in{((p >> 16) & 255) / 255.0 / a, ((p >> 8) & 255) / 255.0 / a, (p & 255) / 255.0 / a, a};
            const Rgba c = fn(in, x, y);
            const double oa = Clamp01(c.a);
            const auto q = [&](double v) { return static_cast<std::uint32_t>(Clamp01(v) * oa * 255.0 + 0.5); };
            row[x] = (static_cast<std::uint32_t>(oa * 255.0 + 0.5) << 24) | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
        }
    }
    cairo_surface_mark_dirty(s);
}

// Widths of three box filters whose succession approximates a Gaussian of sigma.
std::array<int, 3> BoxesFor(double sigma) {
    const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    lower = std::max(lower, 1);
    const int upper = lower + 2;
    const double m = (12 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9) / (-4.0 * lower - 4);
    const int count = static_cast<int>(std::lround(m));
    std::array<int, 3> boxes{};
    for (int i = 0; i < 3; ++i) boxes[static_cast<std::size_t>(i)] = i < count ? lower : upper;
    return boxes;
}

// One box pass along rows (step 1) or columns (step = width) of `channels` interleaved floats,
// with zeros beyond the edges.
void BoxPass(std::vector<float>& data, std::vector<float>& scratch, int width, int height, int channels, int radius,
             bool horizontal) {
    if (radius <= 0) return;
    const int lines = horizontal ? height : width, length = horizontal ? width : height;
    const std::size_t step = horizontal ? channels : static_cast<std::size_t>(width) * channels;
    const float norm = 1.0f / float(2 * radius + 1);
    scratch.resize(static_cast<std::size_t>(length) * channels);
    std::vector<float> sum(static_cast<std::size_t>(channels));
    for (int line = 0; line < lines; ++line) {
        const std::size_t start =
            horizontal ? static_cast<std::size_t>(line) * width * channels : static_cast<std::size_t>(line) * channels;
        const auto at = [&](int i, int c) -> float {
            return i < 0 || i >= length ? 0.0f : data[start + static_cast<std::size_t>(i) * step + c];
        };
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (int i = -radius; i <= radius; ++i)
            for (int c = 0; c < channels; ++c) sum[static_cast<std::size_t>(c)] += at(i, c);
        for (int i = 0; i < length; ++i) {
            for (int c = 0; c < channels; ++c)
                scratch[static_cast<std::size_t>(i) * channels + c] = sum[static_cast<std::size_t>(c)] * norm;
            for (int c = 0; c < channels; ++c)
                sum[static_cast<std::size_t>(c)] += at(i + radius + 1, c) - at(i - radius, c);
        }
        for (int i = 0; i < length; ++i)
            for (int c = 0; c < channels; ++c)
                data[start + static_cast<std::size_t>(i) * step + c] =
                    scratch[static_cast<std::size_t>(i) * channels + c];
    }
}

std::uint32_t Hash(std::int64_t x, std::int64_t y) {
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
                      static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full ^ EffectFilters::kDissolveSeed;
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return static_cast<std::uint32_t>(h >> 32);
}

double ValueNoise(double x, double y) {
    const double fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy);
    const double tx = x - fx, ty = y - fy;
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const auto v = [](std::uint32_t h) { return h / 4294967295.0; };
    const double a = v(Hash(ix, iy)), b = v(Hash(ix + 1, iy)), c = v(Hash(ix, iy + 1)), d = v(Hash(ix + 1, iy + 1));
    return Lerp(Lerp(a, b, sx), Lerp(c, d, sx), sy);
}

} // namespace

Rgba EffectFilters::Tone(Rgba c, EffectMode mode, double factor) {
    const double f = Clamp01(factor);
    const double luma = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    switch (mode) {
    case EffectMode::Grayscale: return {Lerp(c.r, luma, f), Lerp(c.g, luma, f), Lerp(c.b, luma, f), c.a};
    case EffectMode::Sepia:
        return {Lerp(c.r, luma * 1.07, f), Lerp(c.g, luma * 0.74, f), Lerp(c.b, luma * 0.43, f), c.a};
    case EffectMode::Negative: return {Lerp(c.r, 1 - c.r, f), Lerp(c.g, 1 - c.g, f), Lerp(c.b, 1 - c.b, f), c.a};
    case EffectMode::None:
    case EffectMode::Pixel: break; // pixelate samples the texture, not the colours
    }
    return c;
}

Rgba EffectFilters::ApplyColor(Rgba c, ColorMode mode, Rgba color, double factor) {
    const double k = Clamp01(factor);
    switch (mode) {
    case ColorMode::Multiply:
        return {Lerp(c.r, c.r * color.r, k), Lerp(c.g, c.g * color.g, k), Lerp(c.b, c.b * color.b, k), c.a};
    case ColorMode::Fill: return {Lerp(c.r, color.r, k), Lerp(c.g, color.g, k), Lerp(c.b, color.b, k), c.a};
    case ColorMode::Add: return {c.r + color.r * k, c.g + color.g * k, c.b + color.b * k, c.a};
    case ColorMode::Subtract: return {c.r - color.r * k, c.g - color.g * k, c.b - color.b * k, c.a};
    }
    return c;
}

void EffectFilters::Tone(CairoSurface& surface, EffectMode mode, double factor) {
    ForEachPixel(surface, [&](Rgba c, int, int) { return Tone(c, mode, factor); });
}

void EffectFilters::ApplyColor(CairoSurface& surface, ColorMode mode, Rgba color, double factor) {
    ForEachPixel(surface, [&](Rgba c, int, int) { return ApplyColor(c, mode, color, factor); });
}

void EffectFilters::Blur(CairoSurface& surface, double sigma, const std::vector<std::uint8_t>* mask) {
    if (!(sigma > 0.3) || surface.width() == 0 || surface.height() == 0) return;
    const int w = surface.width(), h = surface.height();
    const std::size_t n = static_cast<std::size_t>(w) * h;
    const bool masked = mask && mask->size() >= n;
    const int channels = masked ? 5 : 4;
    cairo_surface_t* s = surface.native();
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<float> buffer(n * channels);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * channels;
            const std::uint32_t p = row[x];
            buffer[i] = float((p >> 24) & 255);
            buffer[i + 1] = float((p >> 16) & 255);
            buffer[i + 2] = float((p >> 8) & 255);
            buffer[i + 3] = float(p & 255);
            if (masked) buffer[i + 4] = float((*mask)[static_cast<std::size_t>(y) * w + x]);
        }
    }
    std::vector<float> scratch;
    for (int box : BoxesFor(sigma)) {
        const int radius = (box - 1) / 2;
        BoxPass(buffer, scratch, w, h, channels, radius, true);
        BoxPass(buffer, scratch, w, h, channels, radius, false);
    }
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * channels;
            // Normalised by the blurred mask: outside pixels take no part, inside ones keep their
            // weight, and what is drawn stays within the mask.
            float k = 1;
            if (masked) {
                const float inside = (*mask)[static_cast<std::size_t>(y) * w + x] / 255.0f;
                k = buffer[i + 4] > 0.5f ? inside * 255.0f / buffer[i + 4] : 0.0f;
            }
            const auto q = [&](float v) { return static_cast<std::uint32_t>(std::clamp(v * k, 0.0f, 255.0f) + 0.5f); };
            const std::uint32_t a = q(buffer[i]);
            row[x] = (a << 24) | (std::min(q(buffer[i + 1]), a) << 16) | (std::min(q(buffer[i + 2]), a) << 8) |
                     std::min(q(buffer[i + 3]), a);
        }
    }
    cairo_surface_mark_dirty(s);
}

void EffectFilters::Gradient(CairoSurface& surface, const cairo_matrix_t& pixelToUnit, const std::array<Rgba, 4>& c,
                             double rotationDegrees, double offsetX, double offsetY) {
    const double a = -(std::isfinite(rotationDegrees) ? rotationDegrees : 0) * M_PI / 180;
    const double cs = std::cos(a), sn = std::sin(a);
    const double ox = std::isfinite(offsetX) ? offsetX : 0, oy = std::isfinite(offsetY) ? offsetY : 0;
    ForEachPixel(surface, [&](Rgba p, int x, int y) {
        double u = x + 0.5, v = y + 0.5;
        cairo_matrix_transform_point(&pixelToUnit, &u, &v);
        // Turned by the rotation about the centre: sample where the unturned gradient was.
        const double du = u - 0.5, dv = v - 0.5;
        const double gu = Clamp01(0.5 + du * cs - dv * sn + ox), gv = Clamp01(0.5 + du * sn + dv * cs + oy);
        const auto mix = [&](double bl, double br, double tl, double tr) {
            return Lerp(Lerp(bl, br, gu), Lerp(tl, tr, gu), gv);
        };
        const Rgba g{mix(c[0].r, c[1].r, c[2].r, c[3].r), mix(c[0].g, c[1].g, c[2].g, c[3].g),
                     mix(c[0].b, c[1].b, c[2].b, c[3].b), mix(c[0].a, c[1].a, c[2].a, c[3].a)};
        return Rgba{p.r * g.r, p.g * g.g, p.b * g.b, p.a * g.a};
    });
}

double EffectFilters::DissolveNoise(double u, double v) {
    constexpr double kCells = 12;
    return std::clamp(
        0.65 * ValueNoise(u * kCells, v * kCells) + 0.35 * ValueNoise(u * kCells * 3 + 17, v * kCells * 3), 0.0, 1.0);
}

void EffectFilters::Dissolve(CairoSurface& surface, const cairo_matrix_t& pixelToUnit, double factor, Rgba edge,
                             ColorMode mode) {
    const double f = Clamp01(factor);
    if (f <= 0) return;
    // The cut moves from below the noise's range (nothing gone) to above it (all gone).
    const double cut = f * (1 + kDissolveWidth) - kDissolveWidth;
    ForEachPixel(surface, [&](Rgba p, int x, int y) {
        double u = x + 0.5, v = y + 0.5;
        cairo_matrix_transform_point(&pixelToUnit, &u, &v);
        const double n = DissolveNoise(u, v);
        const double keep = std::clamp((n - cut) / kDissolveSoftness, 0.0, 1.0);
        const double edgeFactor = 1 - std::clamp((n - cut) / kDissolveWidth, 0.0, 1.0);
        Rgba c = ApplyColor(p, mode, edge, edgeFactor);
        c.a = p.a * keep;
        return c;
    });
}

int EffectFilters::PixelBlocks(int size, double factor) {
    return std::max(2, static_cast<int>(std::lround((1 - 0.95 * Clamp01(factor)) * size)));
}

Image EffectFilters::Pixelate(const Image& source, double factor) {
    if (source.empty()) return source;
    const int bx = PixelBlocks(source.width(), factor), by = PixelBlocks(source.height(), factor);
    Image out(bx, by);
    for (int y = 0; y < by; ++y)
        for (int x = 0; x < bx; ++x) {
            const int sx = std::min(source.width() - 1, static_cast<int>((x + 0.5) * source.width() / bx));
            const int sy = std::min(source.height() - 1, static_cast<int>((y + 0.5) * source.height() / by));
            out.SetPixel(x, y, source.GetPixel(sx, sy));
        }
    return out;
}

} // namespace Engine::Render
