/*
 * Applies colour, blur, gradient, dissolve and pixelate effects on the CPU. The colour rules,
 * gradient and dissolve run through ForEachPixel, which unpacks each premultiplied word to floats,
 * lets a lambda change it, then clamps and packs it in place, so a rule may overshoot. Blur
 * instead copies the surface into a float buffer, runs box passes over it and writes it back,
 * while Pixelate builds a new Image. The dissolve noise comes from a table built on first use and
 * shared by later calls.
 */
#include "engine/render/EffectFilters.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine::Render {

namespace {

// A NaN or infinite factor counts as 0, so it switches the effect off; std::clamp alone would let
// a NaN through.
double Clamp01(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

// One pixel, premultiplied, components 0..1. Every rule is linear in the colour, so it runs on
// premultiplied values directly (a straight component c is r / a): a straight clamp to 0..1 is
// a clamp to 0..a here.
struct Pixel {
    float r, g, b, a;
};

// Runs fn(pixel&, x, y) over every pixel of the surface, then clamps and packs it again.
template <class Fn>
void ForEachPixel(CairoSurface& surface, Fn&& fn) {
    cairo_surface_t* s = surface.native();
    // Pending cairo drawing must reach memory before the words are read; the mark_dirty at the end
    // tells cairo they changed.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    constexpr float kInv255 = 1.0f / 255.0f;
    const int width = surface.width(), height = surface.height();
    for (int y = 0; y < height; ++y) {
        std::uint32_t* __restrict row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            Pixel c{float((p >> 16) & 255) * kInv255, float((p >> 8) & 255) * kInv255, float(p & 255) * kInv255,
                    float(p >> 24) * kInv255};
            fn(c, x, y);
            // The constant comes first in std::max, so a NaN fails the comparison and becomes 0
            // instead of reaching the integer cast. Alpha is clamped before the colours because it
            // is their upper bound.
            const float a = std::min(1.0f, std::max(0.0f, c.a));
            const auto q = [a](float v) {
                return static_cast<std::uint32_t>(static_cast<int>(std::min(a, std::max(0.0f, v)) * 255.0f + 0.5f));
            };
            row[x] = (static_cast<std::uint32_t>(static_cast<int>(a * 255.0f + 0.5f)) << 24) | (q(c.r) << 16) |
                     (q(c.g) << 8) | q(c.b);
        }
    }
    cairo_surface_mark_dirty(s);
}

// Moves each colour towards its toned value by f and leaves alpha alone. Sepia can overshoot:
// white at f 1 gets a red of 1.07, which ForEachPixel cuts back to alpha.
void ToneInPlace(Pixel& c, EffectMode mode, float f) {
    const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    switch (mode) {
    case EffectMode::Grayscale:
        c.r += (luma - c.r) * f;
        c.g += (luma - c.g) * f;
        c.b += (luma - c.b) * f;
        break;
    case EffectMode::Sepia:
        c.r += (luma * 1.07f - c.r) * f;
        c.g += (luma * 0.74f - c.g) * f;
        c.b += (luma * 0.43f - c.b) * f;
        break;
    case EffectMode::Negative: // 1 - c, premultiplied: a - r
        c.r += (c.a - 2 * c.r) * f;
        c.g += (c.a - 2 * c.g) * f;
        c.b += (c.a - 2 * c.b) * f;
        break;
    case EffectMode::None:
    case EffectMode::Pixel: break; // pixelate samples the texture, not the colours
    }
}

// The tint is straight, so Fill, Add and Subtract scale it by the pixel's alpha; Multiply needs no
// such step because the pixel's colour already carries alpha. The tint's own alpha is not read: k
// alone sets the strength.
void ColorInPlace(Pixel& c, ColorMode mode, const Rgba& color, float k) {
    const float cr = float(color.r), cg = float(color.g), cb = float(color.b);
    switch (mode) {
    case ColorMode::Multiply:
        c.r += (c.r * cr - c.r) * k;
        c.g += (c.g * cg - c.g) * k;
        c.b += (c.b * cb - c.b) * k;
        break;
    case ColorMode::Fill:
        c.r += (cr * c.a - c.r) * k;
        c.g += (cg * c.a - c.g) * k;
        c.b += (cb * c.a - c.b) * k;
        break;
    case ColorMode::Add:
        c.r += cr * c.a * k;
        c.g += cg * c.a * k;
        c.b += cb * c.a * k;
        break;
    case ColorMode::Subtract:
        c.r -= cr * c.a * k;
        c.g -= cg * c.a * k;
        c.b -= cb * c.a * k;
        break;
    }
}

// Widths of three box filters whose succession approximates a Gaussian of sigma.
std::array<int, 3> BoxesFor(double sigma) {
    // Three boxes of width w have a variance of 3 * (w * w - 1) / 12, and this is the w that makes
    // it sigma squared. A box needs an odd width to have a centre pixel, so the odd widths around
    // the ideal are mixed.
    const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    lower = std::max(lower, 1);
    const int upper = lower + 2;
    // The number of lower boxes that would make the variances add up to sigma squared. Sigma 2
    // gives an ideal of 4.12, lower 3 and m 1.5, rounded to 2, so the boxes are 3, 3 and 5.
    const double m = (12 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9) / (-4.0 * lower - 4);
    const int count = static_cast<int>(std::lround(m));
    std::array<int, 3> boxes{};
    for (int i = 0; i < 3; ++i) boxes[static_cast<std::size_t>(i)] = i < count ? lower : upper;
    return boxes;
}

// One box pass of `radius` over C interleaved float channels, zeros beyond the edges: along the
// rows, then (BoxColumns) down the columns with one running sum per column, both row by row.
template <int C>
void BoxRows(std::vector<float>& data, int width, int height, int radius, std::vector<float>& padded) {
    const float norm = 1.0f / float(2 * radius + 1);
    // Holds the row with radius zeros before it and radius + 1 after; the extra one is the
    // entering sample of the last step. Each row overwrites only the middle, so the zeros serve
    // all rows.
    padded.assign(static_cast<std::size_t>(width + 2 * radius + 1) * C, 0.0f);
    for (int y = 0; y < height; ++y) {
        float* row = data.data() + static_cast<std::size_t>(y) * width * C;
        std::copy_n(row, static_cast<std::size_t>(width) * C, padded.begin() + static_cast<std::ptrdiff_t>(radius) * C);
        float sum[C] = {};
        for (int i = 0; i < 2 * radius + 1; ++i)
            for (int c = 0; c < C; ++c) sum[c] += padded[static_cast<std::size_t>(i) * C + c];
        for (int x = 0; x < width; ++x) {
            const float* leaving = padded.data() + static_cast<std::size_t>(x) * C;
            const float* entering = leaving + static_cast<std::size_t>(2 * radius + 1) * C;
            for (int c = 0; c < C; ++c) {
                row[x * C + c] = sum[c] * norm;
                sum[c] += entering[c] - leaving[c];
            }
        }
    }
}

// Moves the sums of all columns down one row at a time, so memory is read in order. Results go to
// out because rows already passed must still be subtracted; the final swap makes them the new
// data.
template <int C>
void BoxColumns(std::vector<float>& data, int width, int height, int radius, std::vector<float>& out) {
    const float norm = 1.0f / float(2 * radius + 1);
    const std::size_t rowSize = static_cast<std::size_t>(width) * C;
    out.resize(data.size());
    std::vector<float> sum(rowSize, 0.0f);
    const auto add = [&](int y, float sign) {
        if (y < 0 || y >= height) return;
        const float* row = data.data() + static_cast<std::size_t>(y) * rowSize;
        for (std::size_t i = 0; i < rowSize; ++i) sum[i] += sign * row[i];
    };
    for (int y = -radius; y <= radius; ++y) add(y, 1);
    for (int y = 0; y < height; ++y) {
        float* dst = out.data() + static_cast<std::size_t>(y) * rowSize;
        for (std::size_t i = 0; i < rowSize; ++i) dst[i] = sum[i] * norm;
        // Row y is written before the window slides: at y 5 and radius 2 the sums hold rows 3 to
        // 7, then take row 8 and drop row 3.
        add(y + radius + 1, 1);
        add(y - radius, -1);
    }
    data.swap(out);
}

// The channel count becomes a template argument, which fixes the length of the inner loops;
// anything but 5 is treated as 4. Radius 0 is a one-pixel box and changes nothing.
void BoxPass(std::vector<float>& data, std::vector<float>& scratch, int width, int height, int channels, int radius,
             bool horizontal) {
    if (radius <= 0) return;
    if (channels == 5)
        horizontal ? BoxRows<5>(data, width, height, radius, scratch)
                   : BoxColumns<5>(data, width, height, radius, scratch);
    else
        horizontal ? BoxRows<4>(data, width, height, radius, scratch)
                   : BoxColumns<4>(data, width, height, radius, scratch);
}

std::uint32_t Hash(std::int64_t x, std::int64_t y) {
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
                      static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full ^ EffectFilters::kDissolveSeed;
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return static_cast<std::uint32_t>(h >> 32);
}

// Blends the hashed values of the four lattice points around (x, y). The weight t * t * (3 - 2 *
// t) is flat at 0 and 1, so cells join without creases; t 0.25 gives 0.156.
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

// With alpha set to 1 the premultiplied rule gives the straight result. No clamp follows the rule
// here, unlike in the surface version.
Rgba EffectFilters::Tone(Rgba c, EffectMode mode, double factor) {
    Pixel p{float(c.r), float(c.g), float(c.b), 1}; // straight is premultiplied at alpha 1
    ToneInPlace(p, mode, float(Clamp01(factor)));
    return {p.r, p.g, p.b, c.a};
}

Rgba EffectFilters::ApplyColor(Rgba c, ColorMode mode, Rgba color, double factor) {
    Pixel p{float(c.r), float(c.g), float(c.b), 1};
    ColorInPlace(p, mode, color, float(Clamp01(factor)));
    return {p.r, p.g, p.b, c.a};
}

void EffectFilters::Tone(CairoSurface& surface, EffectMode mode, double factor) {
    const float f = float(Clamp01(factor));
    // One loop per mode: no choice left inside the pixel loop.
    switch (mode) {
    case EffectMode::Grayscale:
        ForEachPixel(surface, [&](Pixel& c, int, int) { ToneInPlace(c, EffectMode::Grayscale, f); });
        break;
    case EffectMode::Sepia:
        ForEachPixel(surface, [&](Pixel& c, int, int) { ToneInPlace(c, EffectMode::Sepia, f); });
        break;
    case EffectMode::Negative:
        ForEachPixel(surface, [&](Pixel& c, int, int) { ToneInPlace(c, EffectMode::Negative, f); });
        break;
    case EffectMode::None:
    case EffectMode::Pixel: break;
    }
}

void EffectFilters::ApplyColor(CairoSurface& surface, ColorMode mode, Rgba color, double factor) {
    const float k = float(Clamp01(factor));
    switch (mode) {
    case ColorMode::Multiply:
        ForEachPixel(surface, [&](Pixel& c, int, int) { ColorInPlace(c, ColorMode::Multiply, color, k); });
        break;
    case ColorMode::Fill:
        ForEachPixel(surface, [&](Pixel& c, int, int) { ColorInPlace(c, ColorMode::Fill, color, k); });
        break;
    case ColorMode::Add:
        ForEachPixel(surface, [&](Pixel& c, int, int) { ColorInPlace(c, ColorMode::Add, color, k); });
        break;
    case ColorMode::Subtract:
        ForEachPixel(surface, [&](Pixel& c, int, int) { ColorInPlace(c, ColorMode::Subtract, color, k); });
        break;
    }
}

// A sigma of 0.3 or less, or NaN, leaves the surface as it is. The mask is one byte per pixel, row
// by row without padding; one that is too short is ignored and the whole surface is blurred.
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
            // The mask rides along as a fifth channel so that it gets the same blur as the colours
            // and can be divided out afterwards.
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
                // A pixel fully inside whose blurred mask is 127.5 gets k 2, making up for the
                // half of the window that fell outside. A blurred mask near zero gives 0 instead
                // of a huge factor.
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
    // Pixel centre -> gradient coordinates: one affine map, turned about the centre and offset.
    cairo_matrix_t turn;
    // The translation holds the centre in place: at any angle (0.5, 0.5) maps to (0.5 + offsetX,
    // 0.5 + offsetY).
    cairo_matrix_init(&turn, cs, sn, -sn, cs, 0.5 - 0.5 * cs + 0.5 * sn + ox, 0.5 - 0.5 * sn - 0.5 * cs + oy);
    cairo_matrix_t map;
    // cairo applies the first matrix first, so pixels reach the unit square before the turn.
    cairo_matrix_multiply(&map, &pixelToUnit, &turn);
    const float xx = float(map.xx), yx = float(map.yx), xy = float(map.xy), yy = float(map.yy);
    const float x0 = float(map.x0 + 0.5 * (map.xx + map.xy)), y0 = float(map.y0 + 0.5 * (map.yx + map.yy));
    const Pixel corner[4] = {{float(c[0].r), float(c[0].g), float(c[0].b), float(c[0].a)},
                             {float(c[1].r), float(c[1].g), float(c[1].b), float(c[1].a)},
                             {float(c[2].r), float(c[2].g), float(c[2].b), float(c[2].a)},
                             {float(c[3].r), float(c[3].g), float(c[3].b), float(c[3].a)}};
    ForEachPixel(surface, [&](Pixel& p, int x, int y) {
        const float gu = std::min(1.0f, std::max(0.0f, x0 + xx * float(x) + xy * float(y)));
        const float gv = std::min(1.0f, std::max(0.0f, y0 + yx * float(x) + yy * float(y)));
        // The corners run bottom left, bottom right, top left, top right, with gv 0 at the bottom.
        const auto mix = [gu, gv](float bl, float br, float tl, float tr) {
            const float bottom = bl + (br - bl) * gu, top = tl + (tr - tl) * gu;
            return bottom + (top - bottom) * gv;
        };
        const float ga = mix(corner[0].a, corner[1].a, corner[2].a, corner[3].a);
        // The mixed colour is straight, so it is multiplied by the mixed alpha as well: white
        // corners at alpha 0.5 halve all four components.
        p.r *= mix(corner[0].r, corner[1].r, corner[2].r, corner[3].r) * ga;
        p.g *= mix(corner[0].g, corner[1].g, corner[2].g, corner[3].g) * ga;
        p.b *= mix(corner[0].b, corner[1].b, corner[2].b, corner[3].b) * ga;
        p.a *= ga;
    });
}

namespace {

// The dissolve noise sampled once over the unit square; pixels read it bilinearly.
constexpr int kNoiseSize = 256;

// Two layers of noise, 12 and 36 cells across, whose weights add up to 1. The shift of 17 makes
// the finer layer read other lattice points than the coarse one.
double NoiseFunction(double u, double v) {
    constexpr double kCells = 12;
    return std::clamp(
        0.65 * ValueNoise(u * kCells, v * kCells) + 0.35 * ValueNoise(u * kCells * 3 + 17, v * kCells * 3), 0.0, 1.0);
}

// Has one sample more than cells each way, so that a coordinate of 1 has its own. The local static
// is built once, even with several threads calling.
const std::vector<float>& NoiseTable() {
    static const std::vector<float> table = [] {
        std::vector<float> t(static_cast<std::size_t>(kNoiseSize + 1) * (kNoiseSize + 1));
        for (int y = 0; y <= kNoiseSize; ++y)
            for (int x = 0; x <= kNoiseSize; ++x)
                t[static_cast<std::size_t>(y) * (kNoiseSize + 1) + x] =
                    float(NoiseFunction(double(x) / kNoiseSize, double(y) / kNoiseSize));
        return t;
    }();
    return table;
}

float SampleNoise(const std::vector<float>& table, float u, float v) {
    const float fx = std::min(1.0f, std::max(0.0f, u)) * kNoiseSize,
                fy = std::min(1.0f, std::max(0.0f, v)) * kNoiseSize;
    // At u 1, fx is 256; capping x at 255 makes tx 1, which reads the last column without stepping
    // past it.
    const int x = std::min(int(fx), kNoiseSize - 1), y = std::min(int(fy), kNoiseSize - 1);
    const float tx = fx - float(x), ty = fy - float(y);
    const float* row = table.data() + static_cast<std::size_t>(y) * (kNoiseSize + 1) + x;
    const float top = row[0] + (row[1] - row[0]) * tx;
    const float bottom = row[kNoiseSize + 1] + (row[kNoiseSize + 2] - row[kNoiseSize + 1]) * tx;
    return top + (bottom - top) * ty;
}

} // namespace

double EffectFilters::DissolveNoise(double u, double v) { return SampleNoise(NoiseTable(), float(u), float(v)); }

void EffectFilters::Dissolve(CairoSurface& surface, const cairo_matrix_t& pixelToUnit, double factor, Rgba edge,
                             ColorMode mode) {
    const float f = float(Clamp01(factor));
    if (f <= 0) return;
    const std::vector<float>& noise = NoiseTable();
    // The cut moves from below the noise's range (nothing gone) to above it (all gone).
    const float width = float(kDissolveWidth), softness = float(kDissolveSoftness);
    // An f just above 0 puts the cut near -width, so even noise 0 lies at the far end of the edge
    // band. At f 1 the cut is 1, and with no noise above it keep is 0 everywhere.
    const float cut = f * (1 + width) - width;
    const float xx = float(pixelToUnit.xx), yx = float(pixelToUnit.yx), xy = float(pixelToUnit.xy),
                yy = float(pixelToUnit.yy);
    const float x0 = float(pixelToUnit.x0 + 0.5 * (pixelToUnit.xx + pixelToUnit.xy));
    const float y0 = float(pixelToUnit.y0 + 0.5 * (pixelToUnit.yx + pixelToUnit.yy));
    ForEachPixel(surface, [&](Pixel& p, int x, int y) {
        const float n = SampleNoise(noise, x0 + xx * float(x) + xy * float(y), y0 + yx * float(x) + yy * float(y));
        // keep rises from 0 at the cut to 1 at one softness above it, while edgeFactor falls from
        // 1 at the cut to 0 at one width above it.
        const float keep = std::min(1.0f, std::max(0.0f, (n - cut) / softness));
        const float edgeFactor = 1 - std::min(1.0f, std::max(0.0f, (n - cut) / width));
        ColorInPlace(p, mode, edge, edgeFactor);
        p.r *= keep;
        p.g *= keep;
        p.b *= keep;
        p.a *= keep;
    });
}

// Blocks along one side: as many as pixels at factor 0, a twentieth at factor 1, so 100 gives 5.
// The minimum of 2 holds even for a side of one pixel.
int EffectFilters::PixelBlocks(int size, double factor) {
    return std::max(2, static_cast<int>(std::lround((1 - 0.95 * Clamp01(factor)) * size)));
}

// The result has one pixel per block, not the size of the source; an empty source comes back as it
// is.
Image EffectFilters::Pixelate(const Image& source, double factor) {
    if (source.empty()) return source;
    const int bx = PixelBlocks(source.width(), factor), by = PixelBlocks(source.height(), factor);
    Image out(bx, by);
    for (int y = 0; y < by; ++y)
        for (int x = 0; x < bx; ++x) {
            // Takes the source pixel at the block's centre, without averaging: 100 pixels in 5
            // blocks read columns 10, 30, 50, 70 and 90.
            const int sx = std::min(source.width() - 1, static_cast<int>((x + 0.5) * source.width() / bx));
            const int sy = std::min(source.height() - 1, static_cast<int>((y + 0.5) * source.height() / by));
            out.SetPixel(x, y, source.GetPixel(sx, sy));
        }
    return out;
}

} // namespace Engine::Render
