/*
 * Turns glyph coverage into finished text pixels in four steps, each feeding the next.
 * Measures::Of converts the material's relative settings to device pixels, Edges fills the face
 * and outline alphas and the distances, Beneath builds underlay and glow from those, and Composite
 * blends everything into a new surface. The Planes carry the data between the passes, so Edges and
 * Beneath must both have run with the same Measures and area size before Composite reads them.
 */
#include "engine/text/TextMaterialPasses.h"

#include "engine/text/DistanceField.h"

#include <array>

namespace Engine::TextMaterialPasses {

namespace {

constexpr float kInv255 = 1.0f / 255.0f;

} // namespace

Measures Measures::Of(const TextMaterial& m, double usedSize, double scale, const cairo_matrix_t& userToDevice) {
    Measures k;
    // Spread units in box units and in device pixels.
    const double spreadBox = TextMaterial::kSpread * usedSize;
    // With usedSize 40 and scale 2, spreadBox is 4 and spread 8. A faceDilate of 0.25 then gives
    // dilate 2, and an outlineWidth of 0.5 gives halfWidth 2, so innerEdge is 0 and outerEdge 4.
    const double spread = spreadBox * scale;
    k.dilate = std::clamp(Finite(m.faceDilate), -1.0, 1.0) * spread;
    k.outline = m.outlineWidth > 0 && m.outlineColor.a > 0;
    k.halfWidth = k.outline ? Clamp01(m.outlineWidth) * spread / 2 : 0;
    k.soft = Clamp01(m.outlineSoftness) * spread;
    k.underlay = m.underlay && m.underlayColor.a > 0;
    k.glow = m.glow && m.glowColor.a > 0;
    k.glowEdge = k.dilate + std::clamp(Finite(m.glowOffset), -1.0, 1.0) * spread;
    k.glowOuter = Clamp01(m.glowOuter) * spread;
    // Without softness the fade is half a pixel to each side, which makes the edge a ramp one
    // pixel wide. The constant also keeps the division by 2 * fade in Edges finite.
    k.fade = 0.5 + k.soft / 2;
    k.innerEdge = k.dilate - k.halfWidth;
    k.outerEdge = k.dilate + k.halfWidth;
    // The underlay offset: right and up in box units, then through the device matrix.
    double ux = std::clamp(Finite(m.underlayOffsetX), -1.0, 1.0) * spreadBox;
    // Negated because the material's offset counts upwards while box y runs down.
    double uy = -std::clamp(Finite(m.underlayOffsetY), -1.0, 1.0) * spreadBox;
    cairo_matrix_transform_distance(&userToDevice, &ux, &uy);
    if (!k.underlay) ux = uy = 0;
    k.ux = ux;
    k.uy = uy;
    // The extra pixel covers the second sample of the bilinear read: an offset of 2.3 gives 4.
    k.shiftX = int(std::ceil(std::fabs(ux))) + 1;
    k.shiftY = int(std::ceil(std::fabs(uy))) + 1;
    // A glow with a negative offset may end inside the outline, and a strongly thinned face may
    // end inside the ink, hence the maximum with zero as the floor.
    k.reach = std::max({k.outerEdge + k.fade, k.glow ? k.glowEdge + k.glowOuter + k.fade : 0.0, 0.0}) + 1;
    return k;
}

void Edges(const Measures& k, const std::vector<std::uint8_t>& coverage, int fw, int fh, Planes& p) {
    const std::size_t n = coverage.size();
    if (!k.exactFace() || k.underlay || k.glow) {
        // Distances inside the glyph matter only where a fade or the glow edge begins within the
        // ink; otherwise every inside pixel is already at full alpha.
        const bool withInside = k.innerEdge - k.fade < 0 || (k.glow && k.glowEdge < 0);
        DistanceField::Signed(coverage, fw, fh, float(k.reach + 1), withInside, p.sd);
    } else {
        p.sd.assign(n, DistanceField::kFar);
    }
    const float invFade = float(1 / (2 * k.fade));
    const float inner = float(k.innerEdge), outer = float(k.outerEdge);
    p.in.resize(n);
    p.out.resize(n);
    if (k.exactFace()) {
        // Coverage is used directly, which keeps the rasterizer's antialiasing. Equal planes also
        // make the outline ring in Composite zero.
        for (std::size_t i = 0; i < n; ++i) p.in[i] = p.out[i] = coverage[i] * kInv255;
        return;
    }
    float* __restrict in = p.in.data();
    float* __restrict outside = p.out.data();
    const float* __restrict d = p.sd.data();
    for (std::size_t i = 0; i < n; ++i) {
        // Alpha is 0.5 on the edge itself and reaches 1 or 0 one fade away. With inner 2 and fade
        // 0.5, distances of 1.5, 2 and 2.5 give 1, 0.5 and 0.
        in[i] = std::min(1.0f, std::max(0.0f, (inner - d[i]) * invFade + 0.5f));
        outside[i] = std::min(1.0f, std::max(0.0f, (outer - d[i]) * invFade + 0.5f));
    }
}

void Beneath(const Measures& k, const TextMaterial& m, int fw, int fh, Planes& p) {
    const std::size_t n = p.out.size();
    // The planes are reused between drawings and Composite reads them even when both roles are
    // off, so old contents must be zeroed here.
    for (auto* plane : {&p.belowR, &p.belowG, &p.belowB, &p.belowA}) plane->assign(n, 0.0f);
    if (k.underlay) {
        // Read from a copy with a border of zeros wide enough that the moved reads stay inside it
        // (the same bilinear weights for every pixel).
        const int padX = k.shiftX + 1, padY = k.shiftY + 1, sw = fw + 2 * padX;
        p.shadow.assign(static_cast<std::size_t>(sw) * (fh + 2 * padY), 0.0f);
        for (int y = 0; y < fh; ++y)
            std::copy_n(p.out.data() + static_cast<std::size_t>(y) * fw, fw,
                        p.shadow.data() + static_cast<std::size_t>(y + padY) * sw + padX);
        const double sx = -k.ux, sy = -k.uy;
        // Floor, not truncation, keeps the weights in 0..1 for negative offsets. For ux = 2.3, sx
        // is -2.3, bx is -3 and wx is 0.7; padX is 5, so the first read falls in column 2 of the
        // padded copy.
        const int bx = int(std::floor(sx)), by = int(std::floor(sy));
        const float wx = float(sx - bx), wy = float(sy - by);
        const int shadowOffset = (padY + by) * sw + (padX + bx);
        const float ulR = float(m.underlayColor.r), ulG = float(m.underlayColor.g), ulB = float(m.underlayColor.b),
                    ulA = float(m.underlayColor.a);
        for (int y = 0; y < fh; ++y) {
            const float* __restrict s = p.shadow.data() + shadowOffset + static_cast<std::ptrdiff_t>(y) * sw;
            const std::size_t start = static_cast<std::size_t>(y) * fw;
            float* __restrict r = p.belowR.data() + start;
            float* __restrict g = p.belowG.data() + start;
            float* __restrict b = p.belowB.data() + start;
            float* __restrict a = p.belowA.data() + start;
            for (int x = 0; x < fw; ++x) {
                const float top = s[x] + (s[x + 1] - s[x]) * wx, bottom = s[x + sw] + (s[x + sw + 1] - s[x + sw]) * wx;
                const float alpha = ulA * (top + (bottom - top) * wy);
                r[x] = ulR * alpha;
                g[x] = ulG * alpha;
                b[x] = ulB * alpha;
                a[x] = alpha;
            }
        }
    }
    if (!k.glow) return;
    // Glow fall-off: power 1 fades linearly, 0 with the fourth power.
    std::array<float, 258> glowCurve{};
    const double exponent = 1 + 3 * (1 - Clamp01(m.glowPower));
    for (std::size_t i = 0; i < glowCurve.size(); ++i)
        glowCurve[i] = float(std::pow(std::min(1.0, i / 256.0), exponent));
    // With no outer width the huge factor turns the ramp into a hard step at glowStart, and being
    // finite it still gives 0 rather than NaN when the distance equals glowStart.
    const float glowStart = float(k.glowEdge), glowInverse = k.glowOuter > 0 ? float(1 / k.glowOuter) : 1e9f;
    const float glR = float(m.glowColor.r), glG = float(m.glowColor.g), glB = float(m.glowColor.b),
                glA = float(m.glowColor.a);
    for (std::size_t i = 0; i < n; ++i) {
        // Everything inside the glow edge saturates at 1, so the glow also lies behind the face
        // and shows through a translucent one.
        const float g = std::clamp(1 - (p.sd[i] - glowStart) * glowInverse, 0.0f, 1.0f);
        if (g <= 0) continue;
        // A g of 1 reads entry 256, which is why the table is longer than 256. At g = 0.5 the
        // entry is 0.5 for power 1 and 0.0625 for power 0.
        const float a = glA * glowCurve[static_cast<std::size_t>(g * 256)], keep = 1 - a;
        p.belowR[i] = glR * a + p.belowR[i] * keep;
        p.belowG[i] = glG * a + p.belowG[i] * keep;
        p.belowB[i] = glB * a + p.belowB[i] * keep;
        p.belowA[i] = a + p.belowA[i] * keep;
    }
}

// Blends front to back into premultiplied ARGB32. Without a colours layer, base is used as given
// and m.faceColor is not applied here; with one, the layer times m.faceColor replaces base. A
// texture layer multiplies whichever was chosen.
cairo_surface_t* Composite(const Measures& k, const TextMaterial& m, const TextColor& base, const FaceLayers& layers,
                           int fw, int fh, const Planes& p) {
    const TextColor faceTint = m.faceColor;
    const float olR = float(m.outlineColor.r), olG = float(m.outlineColor.g), olB = float(m.outlineColor.b),
                olA = k.outline ? float(m.outlineColor.a) : 0.0f;
    cairo_surface_t* result = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, fw, fh);
    auto* resultData = cairo_image_surface_get_data(result);
    const int resultStride = cairo_image_surface_get_stride(result);
    // The face colour where layers vary it (straight, with alpha).
    const auto layerColour = [&](const unsigned char* data, int x, int y) {
        const std::uint32_t px =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * layers.stride)[x];
        const float a = float(px >> 24) * kInv255;
        // Cairo stores premultiplied colour, so it is divided by alpha here and multiplied again
        // when blended. Red 64 at alpha 128 comes back as 0.5; a clear pixel yields zeros instead
        // of a division by zero.
        const float f = a > 0 ? kInv255 / a : 0;
        return TextColor{float((px >> 16) & 255) * f, float((px >> 8) & 255) * f, float(px & 255) * f, a};
    };
    // Clamping before the conversion keeps a value slightly above 1 from spilling into the
    // neighbouring channel's bits. Adding 0.5 rounds to nearest, so 0.5 becomes 128.
    const auto q = [](float v) {
        return static_cast<std::uint32_t>(static_cast<int>(std::min(1.0f, std::max(0.0f, v)) * 255.0f + 0.5f));
    };
    for (int y = 0; y < fh; ++y) {
        std::uint32_t* __restrict row =
            reinterpret_cast<std::uint32_t*>(resultData + static_cast<std::size_t>(y) * resultStride);
        const std::size_t rowStart = static_cast<std::size_t>(y) * fw;
        const float* __restrict inRow = p.in.data() + rowStart;
        const float* __restrict outRow = p.out.data() + rowStart;
        const float* __restrict br = p.belowR.data() + rowStart;
        const float* __restrict bg = p.belowG.data() + rowStart;
        const float* __restrict bb = p.belowB.data() + rowStart;
        const float* __restrict ba = p.belowA.data() + rowStart;
        if (!layers.colours && !layers.texture) {
            // One face colour: straight arithmetic the compiler runs several pixels at a time.
            const float fr = float(base.r), fg = float(base.g), fb = float(base.b), fa = float(base.a);
            for (int x = 0; x < fw; ++x) {
                // The ring covers only what the outlined shape has beyond the face, so the two
                // alphas add up without exceeding 1. With in 0.25, out 1 and opaque colours, the
                // face takes 0.25, the ring 0.75, and nothing beneath shows through.
                const float faceAlpha = fa * inRow[x], ring = olA * std::max(0.0f, outRow[x] - inRow[x]);
                const float ta = faceAlpha + ring, keep = 1 - ta;
                const float r = fr * faceAlpha + olR * ring + br[x] * keep;
                const float g = fg * faceAlpha + olG * ring + bg[x] * keep;
                const float b = fb * faceAlpha + olB * ring + bb[x] * keep;
                row[x] = (q(ta + ba[x] * keep) << 24) | (q(r) << 16) | (q(g) << 8) | q(b);
            }
            continue;
        }
        for (int x = 0; x < fw; ++x) {
            TextColor face = base;
            if (layers.colours) face = Multiply(layerColour(layers.colours, x, y), faceTint);
            if (layers.texture) face = Multiply(face, layerColour(layers.texture, x, y));
            const float faceAlpha = float(face.a) * inRow[x], ring = olA * std::max(0.0f, outRow[x] - inRow[x]);
            const float ta = faceAlpha + ring, keep = 1 - ta;
            const float r = float(face.r) * faceAlpha + olR * ring + br[x] * keep;
            const float g = float(face.g) * faceAlpha + olG * ring + bg[x] * keep;
            const float b = float(face.b) * faceAlpha + olB * ring + bb[x] * keep;
            row[x] = (q(ta + ba[x] * keep) << 24) | (q(r) << 16) | (q(g) << 8) | q(b);
        }
    }
    // The pixels were written behind cairo's back, so it must be told before the surface is used
    // as a source.
    cairo_surface_mark_dirty(result);
    return result;
}

} // namespace Engine::TextMaterialPasses
