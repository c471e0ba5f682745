/*
 * Stores a pixel grid in one of two buffers, bytes or floats, picked by a format that is set at
 * construction. Single-pixel reads pass through Resolve, which folds any coordinate into the grid,
 * while writes drop coordinates outside it. The bulk and filtered calls are built on those two,
 * except where GetPixels32 can take the bytes directly. Pixel writes leave the version counter
 * alone, so a caller finishes a batch of them with Apply to let caches notice; Reinitialize raises
 * the counter itself.
 */
#include "engine/scene/Texture.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace Engine {

Texture2D::Texture2D(int width, int height, TextureFormat format) : _width(0), _height(0), _format(format) {
    Reinitialize(width, height);
}

void Texture2D::Reinitialize(int width, int height) {
    // The product is taken in 64 bits, so large sizes are compared before they can overflow an
    // int. Up to 2^28 pixels pass: 16384x16384 is exactly that and is accepted, 16384x16385
    // throws. A zero side is allowed and gives an empty texture. The check comes before any field
    // changes, so a rejected size leaves the old content in place.
    if (width < 0 || height < 0 || (width > 0 && height > 0 && static_cast<long long>(width) * height > (1ll << 28)))
        throw std::invalid_argument("texture size " + std::to_string(width) + "x" + std::to_string(height));
    _width = width;
    _height = height;
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Both buffers are emptied and just the one matching the format is filled again, so bytes() is
    // empty for RGBAFloat and floats() is empty for the other two.
    _bytes.clear();
    _floats.clear();
    if (_format == TextureFormat::RGBAFloat)
        _floats.assign(n * 4, 0.0f);
    else
        _bytes.assign(n * (_format == TextureFormat::RGB24 ? 3 : 4), 0);
    ++_version;
}

bool Texture2D::Resolve(int& x, int& y) const {
    // An empty grid has no pixel to clamp to, and the modulo below would divide by zero.
    if (_width == 0 || _height == 0) return false;
    if (_wrapMode == TextureWrapMode::Repeat) {
        // The remainder of a negative int is negative in C++, hence the added width and second
        // modulo. With width 4, x = -1 gives -1, then 3, then 3; x = 5 gives 1, then 5, then 1.
        x = ((x % _width) + _width) % _width;
        y = ((y % _height) + _height) % _height;
    } else {
        x = std::clamp(x, 0, _width - 1);
        y = std::clamp(y, 0, _height - 1);
    }
    return true;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (!Resolve(x, y)) return Color::clear();
    // Widened before multiplying so the index is computed in size_t. With width 4, pixel (1, 2) is
    // number 9 and starts at byte 27 in RGB24 or at element 36 in the four-channel formats.
    const std::size_t pixel = static_cast<std::size_t>(y) * _width + x;
    if (_format == TextureFormat::RGB24) {
        const std::size_t i = pixel * 3;
        return Color::From32({_bytes[i], _bytes[i + 1], _bytes[i + 2], 255});
    }
    const std::size_t i = pixel * 4;
    if (_format == TextureFormat::RGBA32)
        return Color::From32({_bytes[i], _bytes[i + 1], _bytes[i + 2], _bytes[i + 3]});
    return {_floats[i], _floats[i + 1], _floats[i + 2], _floats[i + 3]};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    // Unlike reads, writes ignore the wrap mode, so a shape drawn partly outside is cut off at the
    // border instead of smearing along it or reappearing opposite. An empty texture also returns
    // here.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    const std::size_t pixel = static_cast<std::size_t>(y) * _width + x;
    if (_format == TextureFormat::RGB24) {
        const Color32 q = c.ToColor32();
        const std::size_t i = pixel * 3;
        _bytes[i] = q.r;
        _bytes[i + 1] = q.g;
        _bytes[i + 2] = q.b;
        return;
    }
    const std::size_t i = pixel * 4;
    if (_format == TextureFormat::RGBA32) {
        const Color32 q = c.ToColor32();
        _bytes[i] = q.r;
        _bytes[i + 1] = q.g;
        _bytes[i + 2] = q.b;
        _bytes[i + 3] = q.a;
    } else {
        // Float storage takes the channels as they are, without the trip through Color32 that the
        // byte formats need.
        _floats[i] = c.r;
        _floats[i + 1] = c.g;
        _floats[i + 2] = c.b;
        _floats[i + 3] = c.a;
    }
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Pixel centres lie at half positions, so subtracting 0.5 makes whole numbers fall on centres.
    // With width 4, u = 0.5 gives fx = 1.5: columns 1 and 2, mixed half and half.
    const float fx = u * _width - 0.5f, fy = v * _height - 0.5f;
    if (_filterMode == FilterMode::Point)
        return GetPixel(static_cast<int>(std::floor(u * _width)), static_cast<int>(std::floor(v * _height)));
    // floor rather than a plain cast, which would round -0.5 up to 0 and make the weight negative.
    // At u = 0 and width 4, x0 is -1 and tx 0.5; GetPixel then resolves column -1 to 0 with Clamp
    // or to 3 with Repeat, which blends across the seam.
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const Color bottom = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::Lerp(bottom, top, ty);
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(static_cast<std::size_t>(_width) * _height);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) out.push_back(GetPixel(x, y));
    return out;
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) {
    // The count is checked before the first write, so a mismatch throws with the texture
    // unchanged.
    if (pixels.size() != static_cast<std::size_t>(_width) * _height)
        throw std::invalid_argument("SetPixels needs " + std::to_string(_width * _height) + " pixels, got " +
                                    std::to_string(pixels.size()));
    std::size_t i = 0;
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) SetPixel(x, y, pixels[i++]);
}

std::vector<Color32> Texture2D::GetPixels32() const {
    const std::size_t count = static_cast<std::size_t>(_width) * _height;
    std::vector<Color32> out;
    if (_format == TextureFormat::RGBAFloat) {
        out.reserve(count);
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x) out.push_back(GetPixel(x, y).ToColor32());
        return out;
    }
    // The bytes are the pixels already (a byte read as a colour rounds back to itself): whole rows.
    out.resize(count);
    if (_format == TextureFormat::RGBA32) {
        // Relies on Color32 being four bytes laid out r, g, b, a, the order SetPixel stores them
        // in.
        std::memcpy(out.data(), _bytes.data(), count * 4);
        return out;
    }
    const std::uint8_t* in = _bytes.data();
    for (std::size_t i = 0; i < count; ++i, in += 3) out[i] = {in[0], in[1], in[2], 255};
    return out;
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != static_cast<std::size_t>(_width) * _height)
        throw std::invalid_argument("SetPixels32 needs " + std::to_string(_width * _height) + " pixels, got " +
                                    std::to_string(pixels.size()));
    std::size_t i = 0;
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) SetPixel(x, y, Color::From32(pixels[i++]));
}

} // namespace Engine
