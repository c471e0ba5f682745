#pragma once
// BrushStroke: the pixel work of one brush stroke on plain arrays in texture order (index
// x + y * width, row 0 at the bottom). Dabs only stamp weights; a painting pass then blends every
// weighted pixel that does not yet show its strongest weight, from the picture as it was when the
// stroke began into a second copy that the brush uploads later.

#include "engine/scene/Color.h"

#include <cstdint>
#include <vector>

namespace Quor {

enum class BrushMode { color = 0, multiply = 1, subtract = 2, additive = 3, eraser = 4, redo = 5, trim = 6 };

class BrushStroke {
public:
    enum LookAlike : std::uint8_t { NotTested = 0, Unlike = 1, Alike = 2 };

    // `pixels`: the picture at the stroke's start (width x height of them).
    BrushStroke(int width, int height, std::vector<Engine::Color> pixels);

    // Stamps a dab's weights: from 0.3 at (x, y) to 0 at radius r; a pixel keeps the strongest.
    void Stamp(int x, int y, int r);

    struct PassSettings {
        BrushMode mode = BrushMode::color;
        Engine::Color brushColor = Engine::Color::black();
        float brushWeight = 1;
        // 1 = no similarity test.
        float tolerance = 1;
        // The stroke's key colour; channels are NaN while none is sampled.
        Engine::Color keyColor{};
        // The unedited picture, for the redo mode.
        const std::vector<Engine::Color>* original = nullptr;
    };
    // One painting pass into `painted` (width x height); true when a pixel was painted.
    bool Paint(const PassSettings& settings, std::vector<Engine::Color>& painted);

    int width() const { return _width; }
    int height() const { return _height; }
    std::vector<float>& processWeight() { return _processWeight; }
    std::vector<std::uint8_t>& skipProcess() { return _skipProcess; }
    std::vector<std::uint8_t>& isLookLikeColor() { return _isLookLikeColor; }
    const std::vector<Engine::Color>& refTexPixel() const { return _refTexPixel; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _isLookLikeColor;
    std::vector<std::uint8_t> _skipProcess;
    std::vector<Engine::Color> _refTexPixel;
    std::vector<float> _processWeight;
};

} // namespace Quor
