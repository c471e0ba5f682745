#pragma once
// Owns a cairo ARGB32 image surface and converts it from and to an Image.
// cairo keeps premultiplied alpha in native-endian 32-bit words (B, G, R, A bytes on x86).

#include "engine/render/Image.h"

#include <cairo.h>

#include <cstdint>

namespace Engine::Render {

class CairoSurface {
public:
    CairoSurface(int width, int height); // cleared to transparent
    explicit CairoSurface(const Image& image);
    // Draws into pixels someone else owns (a window's frame memory): cairo's 32-bit words, `stride`
    // bytes a row. The memory must outlive the surface, which never frees it.
    static CairoSurface Over(std::uint8_t* pixels, int width, int height, int stride);
    ~CairoSurface();
    CairoSurface(const CairoSurface&) = delete;
    CairoSurface& operator=(const CairoSurface&) = delete;
    CairoSurface(CairoSurface&& other) noexcept;
    CairoSurface& operator=(CairoSurface&& other) noexcept;

    cairo_surface_t* native() const { return _surface; }
    int width() const { return _width; }
    int height() const { return _height; }

    // A new width x height surface of the whole of this one, scaled with cairo's good filter and
    // the edges padded (no dark fringe). The resize of Image and of the card's textures.
    CairoSurface Scaled(int width, int height) const;

    // Writes the surface's pixels into `image` (resized when its size differs).
    void CopyTo(Image& image) const;
    Image ToImage() const;

private:
    CairoSurface(cairo_surface_t* surface, int width, int height) : _surface(surface), _width(width), _height(height) {}

    cairo_surface_t* _surface = nullptr;
    int _width = 0;
    int _height = 0;
};

} // namespace Engine::Render
