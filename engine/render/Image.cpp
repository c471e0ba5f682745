/*
 * Holds the pixel operations of an image as plain copies between tightly packed rows. Only Resized
 * goes through a cairo surface. Single-pixel access is checked by Offset, while the block
 * operations compute their own positions from ranges already clamped to the image.
 */
#include "engine/render/Image.h"

#include "engine/render/CairoSurface.h"

#include <algorithm>
#include <string>

namespace Engine::Render {

Image::Image(int width, int height, Rgba8 fill) {
    // Dividing instead of multiplying keeps the test itself from overflowing: at width 8192 up to
    // 8192 rows pass. A zero side is allowed and gives an empty image.
    if (width < 0 || height < 0 || (width > 0 && height > kMaxPixels / width))
        throw ImageError("bad image size " + std::to_string(width) + "x" + std::to_string(height));
    _width = width;
    _height = height;
    _pixels.resize(static_cast<std::size_t>(width) * height * 4);
    Fill(fill);
}

// In an image 10 pixels wide, (3, 2) lies at 2 x 40 + 3 x 4 = 92. Coordinates outside throw, so
// GetPixel and SetPixel need no test of their own.
std::size_t Image::Offset(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        throw ImageError("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside " +
                         std::to_string(_width) + "x" + std::to_string(_height));
    return static_cast<std::size_t>(y) * stride() + static_cast<std::size_t>(x) * 4;
}

Rgba8 Image::GetPixel(int x, int y) const {
    const std::uint8_t* p = _pixels.data() + Offset(x, y);
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Rgba8 c) {
    std::uint8_t* p = _pixels.data() + Offset(x, y);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::Fill(Rgba8 c) {
    for (std::size_t i = 0; i < _pixels.size(); i += 4) {
        _pixels[i] = c.r;
        _pixels[i + 1] = c.g;
        _pixels[i + 2] = c.b;
        _pixels[i + 3] = c.a;
    }
}

// Both edges are clamped separately, so a block hanging over the side shrinks rather than moves:
// on a 100 x 100 image, Crop(-10, 20, 50, 30) gives the 40 x 30 block at (0, 20). A block wholly
// outside gives an empty image.
Image Image::Crop(int x, int y, int width, int height) const {
    const int x0 = std::clamp(x, 0, _width), y0 = std::clamp(y, 0, _height);
    const int x1 = std::clamp(x + std::max(width, 0), 0, _width);
    const int y1 = std::clamp(y + std::max(height, 0), 0, _height);
    Image out(x1 - x0, y1 - y0);
    for (int row = y0; row < y1; ++row)
        std::copy_n(_pixels.data() + row * stride() + x0 * 4, out.stride(), out.data() + (row - y0) * out.stride());
    return out;
}

Image Image::Resized(int width, int height) const {
    // An equal size returns an exact copy and spares the pixels the trip through cairo.
    if (width == _width && height == _height) return *this;
    Image out(width, height);
    if (out.empty() || empty()) return out;
    CairoSurface(*this).Scaled(width, height).CopyTo(out);
    return out;
}

Image Image::FlippedX() const {
    Image out(_width, _height);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            std::copy_n(_pixels.data() + y * stride() + x * 4, 4, out.data() + y * stride() + (_width - 1 - x) * 4);
    return out;
}

Image Image::FlippedY() const {
    Image out(_width, _height);
    for (int y = 0; y < _height; ++y)
        std::copy_n(_pixels.data() + y * stride(), stride(), out.data() + (_height - 1 - y) * stride());
    return out;
}

// A 3 x 2 image becomes 2 x 3. Its top-left pixel goes to (1, 0), the top right, when clockwise,
// and to (0, 2), the bottom left, otherwise.
Image Image::Rotated90(bool clockwise) const {
    Image out(_height, _width);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            // Clockwise on screen: the top row becomes the right column.
            const int nx = clockwise ? _height - 1 - y : y;
            const int ny = clockwise ? x : _width - 1 - x;
            std::copy_n(_pixels.data() + y * stride() + x * 4, 4, out.data() + ny * out.stride() + nx * 4);
        }
    return out;
}

} // namespace Engine::Render
