#pragma once
// An RGBA8 pixel buffer: the exchange format between codecs, the painter and textures.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace Engine::Render {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

// Raised for sizes or coordinates an image cannot hold.
class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Row 0 is the top row; 4 bytes per pixel in the order R, G, B, A; straight (not premultiplied)
// alpha. Callers that count rows from the bottom (textures) flip the y themselves.
class Image {
public:
    // Larger images are refused (a decoded file claiming more is treated as broken): 8192 x 8192.
    static constexpr int kMaxPixels = 1 << 26;

    Image() = default;
    Image(int width, int height, Rgba8 fill = {});

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _width == 0 || _height == 0; }
    std::size_t stride() const { return static_cast<std::size_t>(_width) * 4; }

    std::uint8_t* data() { return _pixels.data(); }
    const std::uint8_t* data() const { return _pixels.data(); }
    std::span<const std::uint8_t> bytes() const { return _pixels; }
    std::span<std::uint8_t> bytes() { return _pixels; }

    Rgba8 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 c);
    void Fill(Rgba8 c);

    // New images; the input stays unchanged. Crop clamps the block to the image.
    Image Crop(int x, int y, int width, int height) const;
    Image Resized(int width, int height) const; // bilinear, through cairo
    Image FlippedX() const;
    Image FlippedY() const;
    Image Rotated90(bool clockwise) const;

    friend bool operator==(const Image&, const Image&) = default;

private:
    std::size_t Offset(int x, int y) const;

    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

} // namespace Engine::Render
