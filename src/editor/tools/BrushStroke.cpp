/*
 * Computes a brush stroke's colours in two steps. Stamp raises per-pixel weights and clears the
 * skip flag where a weight has grown; Paint blends the weighted pixels without that flag and sets
 * it. Blending starts from the unchanging _refTexPixel, so painting a pixel again replaces its
 * earlier result instead of adding to it. Similarity to the key colour is decided once per pixel
 * and kept for the stroke's life.
 */
#include "editor/tools/BrushStroke.h"

#include "core/ColorExtensions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Quor {

BrushStroke::BrushStroke(int width, int height, std::vector<Engine::Color> pixels)
    : _width(width), _height(height), _refTexPixel(std::move(pixels)) {
    const std::size_t n = static_cast<std::size_t>(width) * height;
    // Rejects negative sizes before the arrays below are allocated with n elements.
    if (width < 0 || height < 0 || _refTexPixel.size() != n)
        throw std::invalid_argument("a stroke over " + std::to_string(width) + " x " + std::to_string(height) +
                                    " needs as many pixels, got " + std::to_string(_refTexPixel.size()));
    _isLookLikeColor.assign(n, NotTested);
    _skipProcess.assign(n, 0);
    _processWeight.assign(n, 0.0f);
}

// For r = 20 the centre gets 0.3 and a pixel 10 away (1 - 100 / 400) * 0.3 = 0.225. The loops stop
// before x + r and y + r, where the weight would be 0 anyway. With r = 0 they do not run at all,
// so the division by r2 is not reached.
void BrushStroke::Stamp(int x, int y, int r) {
    const long r2 = static_cast<long>(r) * r;
    for (int i = std::max(0, x - r); i < std::min(_width, x + r); ++i)
        for (int j = std::max(0, y - r); j < std::min(_height, y + r); ++j) {
            const long d2 = static_cast<long>(x - i) * (x - i) + static_cast<long>(y - j) * (y - j);
            const std::size_t k = static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * _width;
            // A pixel already found unlike the key colour takes no more weight in this stroke.
            if (d2 >= r2 || _isLookLikeColor[k] == Unlike) continue;
            const float g = (1.0f - static_cast<float>(d2) / static_cast<float>(r2)) * 0.3f;
            float& w = _processWeight[k];
            // Compared in thousandths, so a dab only a rounding error stronger does not repaint.
            if (static_cast<int>(g * 1000) > static_cast<int>(w * 1000)) _skipProcess[k] = 0;
            // Raised only after the comparison above, which needs the old weight.
            w = std::max(w, g);
        }
}

namespace {

// One mode's pass, the mode and the similarity test fixed at compile time so the per-pixel loop
// carries no dispatch.
template <BrushMode Mode, bool Tested>
bool PaintPass(const BrushStroke::PassSettings& s, const std::vector<Engine::Color>& refs, std::vector<float>& weights,
               std::vector<std::uint8_t>& skips, std::vector<std::uint8_t>& classes,
               std::vector<Engine::Color>& painted) {
    // The cube softens low brush weights: 0.5 gives 0.125, so a dab's centre blends at 0.3 + 0.7 *
    // 0.125 = 0.3875. At brush weight 1 the blend comes to 1 for any stamped pixel, and the dab
    // has a hard edge.
    const float cube = s.brushWeight * s.brushWeight * s.brushWeight;
    const Engine::Color brush = s.brushColor;
    bool edited = false;
    const std::size_t n = refs.size();
    for (std::size_t k = 0; k < n; ++k) {
        const float weight = weights[k];
        // Leaves out pixels no dab has reached and those already painted at their strongest
        // weight.
        if (weight <= 0 || skips[k]) continue;
        const Engine::Color ref = refs[k];
        const float w = weight + (1 - weight) * cube;
        const bool full = w >= 1;
        if constexpr (Tested) {
            std::uint8_t& like = classes[k];
            // Tested against the picture at the stroke's start, not the painted colour, so paint
            // already laid down cannot change the answer.
            if (like == BrushStroke::NotTested && s.tolerance < 1)
                like = ColorExtensions::IsLookAlikeColor(s.keyColor, ref, s.tolerance) ? BrushStroke::Alike
                                                                                       : BrushStroke::Unlike;
            if (like != BrushStroke::Alike) continue;
        }
        Engine::Color out;
        if constexpr (Mode == BrushMode::color) {
            out = full ? brush : Engine::Color::Lerp(ref, brush, w);
        } else if constexpr (Mode == BrushMode::multiply) {
            out = ref * (full ? brush : Engine::Color::Lerp(ref, brush, w));
        } else if constexpr (Mode == BrushMode::subtract) {
            const Engine::Color c = full ? brush : Engine::Color::Lerp(ref, brush, w);
            out = {ref.r - c.r, ref.g - c.g, ref.b - c.b, ref.a};
        } else if constexpr (Mode == BrushMode::additive) {
            // Fades in from clear rather than from ref, which is added below: at w = 0.5 a brush
            // red of 0.8 adds 0.4.
            const Engine::Color c = full ? brush : Engine::Color::Lerp(Engine::Color::clear(), brush, w);
            out = {ref.r + c.r, ref.g + c.g, ref.b + c.b, ref.a};
        } else if constexpr (Mode == BrushMode::redo) {
            // The weight plays no part here or in the clearing branch below: any stamped pixel is
            // replaced completely. Paint has already checked that original is set and of the right
            // size.
            out = (*s.original)[k];
        } else {
            out = Engine::Color::clear();
        }
        painted[k] = out;
        // Holds the pixel back from later passes until a stronger dab clears the flag.
        skips[k] = 1;
        edited = true;
    }
    return edited;
}

// Turns the run-time choice of testing into one of the two compiled loops.
template <BrushMode Mode>
bool PaintMode(bool tested, const BrushStroke::PassSettings& s, const std::vector<Engine::Color>& refs,
               std::vector<float>& weights, std::vector<std::uint8_t>& skips, std::vector<std::uint8_t>& classes,
               std::vector<Engine::Color>& painted) {
    return tested ? PaintPass<Mode, true>(s, refs, weights, skips, classes, painted)
                  : PaintPass<Mode, false>(s, refs, weights, skips, classes, painted);
}

} // namespace

// Throws when painted, or the original in redo mode, is not the stroke's size, because the loops
// index these arrays with the same k unchecked.
bool BrushStroke::Paint(const PassSettings& s, std::vector<Engine::Color>& painted) {
    if (painted.size() != _refTexPixel.size())
        throw std::invalid_argument("the painted pixels are not the stroke's size");
    if (s.mode == BrushMode::redo && (!s.original || s.original->size() != _refTexPixel.size()))
        throw std::invalid_argument("the redo mode needs the unedited picture at the stroke's size");
    // Trim is tested at any tolerance; color, multiply and additive only when it differs from 1.
    // Subtract, eraser and redo ignore the key colour, so they also paint while none has been
    // sampled.
    const bool tested = s.mode == BrushMode::trim ||
                        (s.tolerance != 1 && (s.mode == BrushMode::color || s.mode == BrushMode::multiply ||
                                              s.mode == BrushMode::additive));
    if (tested && std::isnan(s.keyColor.r)) return false; // no pixel is painted before a key colour is sampled
    auto& r = _refTexPixel;
    auto& w = _processWeight;
    auto& k = _skipProcess;
    auto& c = _isLookLikeColor;
    switch (s.mode) {
    case BrushMode::color: return PaintMode<BrushMode::color>(tested, s, r, w, k, c, painted);
    case BrushMode::multiply: return PaintMode<BrushMode::multiply>(tested, s, r, w, k, c, painted);
    case BrushMode::subtract: return PaintMode<BrushMode::subtract>(false, s, r, w, k, c, painted);
    case BrushMode::additive: return PaintMode<BrushMode::additive>(tested, s, r, w, k, c, painted);
    case BrushMode::eraser: return PaintMode<BrushMode::eraser>(false, s, r, w, k, c, painted);
    case BrushMode::redo: return PaintMode<BrushMode::redo>(false, s, r, w, k, c, painted);
    case BrushMode::trim: return PaintMode<BrushMode::trim>(true, s, r, w, k, c, painted);
    }
    // Reached only for a mode value outside the enum; nothing is painted then.
    return false;
}

} // namespace Quor
