/*
 * Holds one cairo image surface and converts its premultiplied 32-bit words from and to the
 * straight R, G, B, A bytes of an Image. A surface lives either in cairo's own memory or over the
 * caller's, is checked when it is made, and changes owner only by move. Code that touches the
 * pixels directly flushes cairo first and, after writing, marks the surface dirty.
 */
#include "engine/render/CairoSurface.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace Engine::Render {

namespace {

cairo_surface_t* MakeSurface(int width, int height) {
    // The images it turns into have the same limit; a size from a record never reaches malloc.
    if (width < 0 || height < 0 || (width > 0 && height > Image::kMaxPixels / width))
        throw ImageError("bad surface size " + std::to_string(width) + "x" + std::to_string(height));
    // cairo refuses zero-sized surfaces in some paths; keep one pixel and remember the real size.
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width > 0 ? width : 1, height > 0 ? height : 1);
    // cairo reports failure through an error surface, not a null pointer, so only the status
    // tells.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw ImageError("cairo surface of " + std::to_string(width) + "x" + std::to_string(height) + " failed");
    }
    return s;
}

} // namespace

CairoSurface::CairoSurface(int width, int height)
    : _surface(MakeSurface(width, height)), _width(width), _height(height) {}

// Unlike the constructor this refuses zero sizes, as no spare pixel is added to the caller's
// memory. A stride that is too short or misaligned is rejected by cairo and ends in the second
// error.
CairoSurface CairoSurface::Over(std::uint8_t* pixels, int width, int height, int stride) {
    if (!pixels || width <= 0 || height <= 0 || height > Image::kMaxPixels / width)
        throw ImageError("bad frame memory of " + std::to_string(width) + "x" + std::to_string(height));
    cairo_surface_t* s = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw ImageError("cairo cannot draw into frame memory of stride " + std::to_string(stride));
    }
    return CairoSurface(s, width, height);
}

CairoSurface::CairoSurface(const Image& image) : CairoSurface(image.width(), image.height()) {
    cairo_surface_flush(_surface);
    unsigned char* dst = cairo_image_surface_get_data(_surface);
    const int dstStride = cairo_image_surface_get_stride(_surface);
    for (int y = 0; y < _height; ++y) {
        const std::uint8_t* in = image.data() + y * image.stride();
        auto* out = reinterpret_cast<std::uint32_t*>(dst + y * dstStride);
        for (int x = 0; x < _width; ++x, in += 4) {
            const std::uint32_t a = in[3];
            // Multiplies by alpha with rounding: 200 at alpha 128 is (25600 + 127) / 255 = 100.
            const std::uint32_t r = (in[0] * a + 127) / 255;
            const std::uint32_t g = (in[1] * a + 127) / 255;
            const std::uint32_t b = (in[2] * a + 127) / 255;
            out[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(_surface);
}

CairoSurface::~CairoSurface() {
    if (_surface) cairo_surface_destroy(_surface);
}

// The source keeps its size but loses its surface, so it may only be destroyed or assigned to.
CairoSurface::CairoSurface(CairoSurface&& other) noexcept
    : _surface(std::exchange(other._surface, nullptr)), _width(other._width), _height(other._height) {}

CairoSurface& CairoSurface::operator=(CairoSurface&& other) noexcept {
    // Without this test a self-assignment would release the surface and then keep the dangling
    // pointer.
    if (this != &other) {
        if (_surface) cairo_surface_destroy(_surface);
        _surface = std::exchange(other._surface, nullptr);
        _width = other._width;
        _height = other._height;
    }
    return *this;
}

void CairoSurface::CopyTo(Image& image) const {
    if (image.width() != _width || image.height() != _height) image = Image(_width, _height);
    cairo_surface_flush(_surface);
    const unsigned char* src = cairo_image_surface_get_data(_surface);
    const int srcStride = cairo_image_surface_get_stride(_surface);
    for (int y = 0; y < _height; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(src + y * srcStride);
        std::uint8_t* out = image.data() + y * image.stride();
        for (int x = 0; x < _width; ++x, out += 4) {
            const std::uint32_t p = in[x];
            const std::uint32_t a = p >> 24;
            // Avoids a division by zero; whatever colour a fully transparent pixel had is gone.
            if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (a == 255) {
                out[0] = static_cast<std::uint8_t>(r);
                out[1] = static_cast<std::uint8_t>(g);
                out[2] = static_cast<std::uint8_t>(b);
            } else {
                // Divides alpha out again, rounded: 100 at alpha 128 gives (25500 + 64) / 128 =
                // 199, so the 200 that went in does not come back exactly. The cap matters only
                // for words whose colour exceeds their alpha.
                out[0] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (r * 255 + a / 2) / a));
                out[1] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (g * 255 + a / 2) / a));
                out[2] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (b * 255 + a / 2) / a));
            }
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
}

CairoSurface CairoSurface::Scaled(int width, int height) const {
    CairoSurface target(width, height);
    // A zero size on either side would divide by zero or give cairo a scale it cannot invert, so
    // the blank target is returned.
    if (width == 0 || height == 0 || _width == 0 || _height == 0) return target;
    cairo_t* cr = cairo_create(target.native());
    cairo_scale(cr, static_cast<double>(width) / _width, static_cast<double>(height) / _height);
    cairo_set_source_surface(cr, _surface, 0, 0);
    // Extend and filter belong to the source pattern, so they must be set after the source is.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return target;
}

Image CairoSurface::ToImage() const {
    Image image(_width, _height);
    CopyTo(image);
    return image;
}

} // namespace Engine::Render
