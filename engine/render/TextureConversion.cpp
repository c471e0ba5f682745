/*
 * Copies pixels between images, whose rows run top to bottom, and textures, whose rows run bottom
 * to top, so both directions reverse the row order. Byte formats are moved straight through the
 * texture's byte storage, while RGBAFloat goes through colour conversion calls. PNG encoding
 * builds on the texture-to-image path.
 */
#include "engine/render/TextureConversion.h"

#include <cmath>
#include <string>
#include <vector>

namespace Engine::Render {

std::shared_ptr<Texture2D> ToTexture(const Image& image, TextureFormat format) {
    auto texture = std::make_shared<Texture2D>(image.width(), image.height(), format);
    CopyInto(image, *texture);
    return texture;
}

void CopyInto(const Image& image, Texture2D& texture) {
    // Checked before anything is written, so a mismatch throws with the texture untouched; the row
    // arithmetic below relies on equal sizes.
    if (texture.width() != image.width() || texture.height() != image.height())
        throw ImageError("a " + std::to_string(image.width()) + "x" + std::to_string(image.height()) +
                         " image does not fit a " + std::to_string(texture.width()) + "x" +
                         std::to_string(texture.height()) + " texture");
    if (texture.format() == TextureFormat::RGBAFloat) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // Texture row y takes image row height - 1 - y: with 4 rows, y = 0 reads row 3 and
                // y = 3 reads row 0.
                const Rgba8 p = image.GetPixel(x, image.height() - 1 - y);
                texture.SetPixel(x, y, Color::From32({p.r, p.g, p.b, p.a}));
            }
        texture.Apply();
        return;
    }
    const int channels = texture.format() == TextureFormat::RGB24 ? 3 : 4;
    std::vector<std::uint8_t>& bytes = texture.bytes();
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* src = image.data() + (image.height() - 1 - y) * image.stride();
        // Texture rows are packed without padding: at width 5 in RGB24, row 2 starts at byte 2 * 5
        // * 3 = 30.
        std::uint8_t* dst = bytes.data() + static_cast<std::size_t>(y) * image.width() * channels;
        if (channels == 4) {
            std::copy_n(src, image.stride(), dst);
            continue;
        }
        for (int x = 0; x < image.width(); ++x) {
            dst[x * 3] = src[x * 4];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    texture.Apply();
}

Image ToImage(const Texture2D& texture, bool grey) {
    Image out(texture.width(), texture.height());
    const int w = texture.width(), h = texture.height();
    const bool raw = texture.format() != TextureFormat::RGBAFloat;
    const int channels = texture.format() == TextureFormat::RGB24 ? 3 : 4;
    // Only the float format needs converted pixels; for byte formats this stays empty and src is
    // read instead.
    const std::vector<Color32> pixels = raw ? std::vector<Color32>{} : texture.GetPixels32();
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = out.data() + (h - 1 - y) * out.stride();
        const std::uint8_t* src = raw ? texture.bytes().data() + static_cast<std::size_t>(y) * w * channels : nullptr;
        for (int x = 0; x < w; ++x) {
            Color32 p;
            if (raw)
                p = {src[x * channels], src[x * channels + 1], src[x * channels + 2],
                     channels == 4 ? src[x * channels + 3] : std::uint8_t(255)};
            else
                p = pixels[static_cast<std::size_t>(y) * w + x];
            if (grey) {
                // The weights add up to 1, so white stays white; pure red gives 0.299 * 255 =
                // 76.2, rounded to 76. Alpha is kept.
                const auto l = static_cast<std::uint8_t>(std::lround(0.299 * p.r + 0.587 * p.g + 0.114 * p.b));
                p.r = p.g = p.b = l;
            }
            row[x * 4] = p.r;
            row[x * 4 + 1] = p.g;
            row[x * 4 + 2] = p.b;
            row[x * 4 + 3] = p.a;
        }
    }
    return out;
}

std::vector<std::uint8_t> EncodePng(const Texture2D& texture, PngEncodeOptions options) {
    // The texture's format decides this, overwriting whatever the caller set.
    options.opaque = texture.format() == TextureFormat::RGB24;
    return PngCodec::Encode(ToImage(texture), options);
}

} // namespace Engine::Render
