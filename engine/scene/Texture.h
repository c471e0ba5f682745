#pragma once
// Texture2D: a pixel grid in RGBA8, RGB8 (opaque: card captures, written as RGB PNGs) or float
// RGBA. Row 0 is the bottom row. Plain data shared by shared_ptr; the renderer reads the pixels,
// screens read them back (GetPixel/GetPixels).

#include "engine/scene/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class TextureFormat { RGBA32, RGB24, RGBAFloat };
enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    int width() const { return _width; }
    int height() const { return _height; }
    TextureFormat format() const { return _format; }
    FilterMode filterMode() const { return _filterMode; }
    void filterMode(FilterMode mode) { _filterMode = mode; }
    TextureWrapMode wrapMode() const { return _wrapMode; }
    void wrapMode(TextureWrapMode mode) { _wrapMode = mode; }
    const std::string& name() const { return _name; }
    void name(std::string value) { _name = std::move(value); }

    // Out-of-range coordinates are clamped (or wrapped with Repeat) on reads and ignored on writes.
    // RGB24 reads alpha 1 and drops the alpha written.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Filtered read at normalised coordinates (0..1 across the texture, pixel centres at (i+0.5)/w).
    Color GetPixelBilinear(float u, float v) const;
    // Row by row from the bottom.
    std::vector<Color> GetPixels() const;
    void SetPixels(const std::vector<Color>& pixels);
    std::vector<Color32> GetPixels32() const;
    void SetPixels32(const std::vector<Color32>& pixels);
    // New size; content is cleared to transparent black.
    void Reinitialize(int width, int height);
    // Marks the pixels as changed for whoever caches them (the renderer).
    void Apply() { ++_version; }
    std::uint64_t version() const { return _version; }

    // Raw storage: RGBA32 as 4 bytes per pixel, RGB24 as 3, RGBAFloat as 4 floats per pixel, bottom
    // row first.
    const std::vector<std::uint8_t>& bytes() const { return _bytes; }
    std::vector<std::uint8_t>& bytes() { return _bytes; }
    const std::vector<float>& floats() const { return _floats; }

private:
    bool Resolve(int& x, int& y) const;

    int _width;
    int _height;
    TextureFormat _format;
    FilterMode _filterMode = FilterMode::Bilinear;
    TextureWrapMode _wrapMode = TextureWrapMode::Clamp;
    std::string _name;
    std::vector<std::uint8_t> _bytes;
    std::vector<float> _floats;
    std::uint64_t _version = 0;
};

} // namespace Engine
