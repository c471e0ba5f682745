#include "card/canvas/SpriteTextureExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <utility>

#include "core/ExClass.h"
#include "engine/render/CairoSurface.h"
#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"

namespace Quor {

namespace {

using Engine::Texture2D;
using Engine::Render::Image;

// The float epsilon of the fit and the crop: the smallest positive float.
constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

// A block of pixels, x and y from the bottom-left corner.
struct Block {
    int x = 0, y = 0, width = 0, height = 0;
};

// The block's pixels as an image whose row 0 is the block's bottom row: the texture's own row
// order, so that rows copy straight across. Pixels outside the texture read as the texture's
// wrap mode gives them.
Image BottomUpImage(const Texture2D& texture, Block block) {
    Image image(block.width, block.height);
    const bool inside = block.x >= 0 && block.y >= 0 && block.x + block.width <= texture.width() &&
                        block.y + block.height <= texture.height();
    if (inside && texture.format() == Engine::TextureFormat::RGBA32) {
        const std::size_t rowBytes = static_cast<std::size_t>(block.width) * 4;
        const std::size_t stride = static_cast<std::size_t>(texture.width()) * 4;
        const std::uint8_t* source =
            texture.bytes().data() + static_cast<std::size_t>(block.y) * stride + static_cast<std::size_t>(block.x) * 4;
        for (int row = 0; row < block.height; ++row)
            std::memcpy(image.data() + row * image.stride(), source + row * stride, rowBytes);
        return image;
    }
    if (inside && texture.format() == Engine::TextureFormat::RGB24) {
        // Opaque pixels (as GetPixel reads them), a row at a time.
        const std::size_t stride = static_cast<std::size_t>(texture.width()) * 3;
        const std::uint8_t* source =
            texture.bytes().data() + static_cast<std::size_t>(block.y) * stride + static_cast<std::size_t>(block.x) * 3;
        for (int row = 0; row < block.height; ++row) {
            const std::uint8_t* in = source + row * stride;
            std::uint8_t* out = image.data() + row * image.stride();
            for (int column = 0; column < block.width; ++column, in += 3, out += 4) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
                out[3] = 255;
            }
        }
        return image;
    }
    for (int row = 0; row < block.height; ++row)
        for (int column = 0; column < block.width; ++column) {
            const Engine::Color32 c = texture.GetPixel(block.x + column, block.y + row).ToColor32();
            image.SetPixel(column, row, {c.r, c.g, c.b, c.a});
        }
    return image;
}

Image BottomUpImage(const Texture2D& texture) {
    return BottomUpImage(texture, {0, 0, texture.width(), texture.height()});
}

// A new texture of a bottom-up image, its pixels applied.
SpriteTextureExtensions::Texture TextureOf(const Image& image) {
    auto texture = std::make_shared<Texture2D>(image.width(), image.height());
    if (!image.empty()) std::memcpy(texture->bytes().data(), image.data(), image.bytes().size());
    texture->Apply();
    return texture;
}

// The texture's pixels premultiplied straight into a cairo surface, rows as they are: the one
// copy a resize makes of its input.
Engine::Render::CairoSurface SurfaceOf(const Texture2D& texture) {
    Engine::Render::CairoSurface surface(texture.width(), texture.height());
    cairo_surface_t* native = surface.native();
    cairo_surface_flush(native);
    unsigned char* data = cairo_image_surface_get_data(native);
    const int stride = cairo_image_surface_get_stride(native);
    if (texture.format() == Engine::TextureFormat::RGB24) {
        // Opaque: nothing to premultiply.
        for (int y = 0; y < texture.height(); ++y) {
            const std::uint8_t* in = texture.bytes().data() + static_cast<std::size_t>(y) * texture.width() * 3;
            auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < texture.width(); ++x, in += 3)
                out[x] = 0xFF000000u | (std::uint32_t(in[0]) << 16) | (std::uint32_t(in[1]) << 8) | in[2];
        }
        cairo_surface_mark_dirty(native);
        return surface;
    }
    std::vector<Engine::Color32> converted;
    const std::uint8_t* pixels = texture.bytes().data();
    if (texture.format() != Engine::TextureFormat::RGBA32) {
        converted = texture.GetPixels32();
        pixels = reinterpret_cast<const std::uint8_t*>(converted.data());
    }
    for (int y = 0; y < texture.height(); ++y) {
        const std::uint8_t* in = pixels + static_cast<std::size_t>(y) * texture.width() * 4;
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < texture.width(); ++x, in += 4) {
            // c x a / 255 rounded to the nearest, without a branch or a division so that the
            // loop vectorises; exact for every c and a (255 gives c back).
            const std::uint32_t a = in[3];
            auto premultiplied = [a](std::uint32_t c) {
                const std::uint32_t t = c * a + 128;
                return (t + (t >> 8)) >> 8;
            };
            out[x] = (a << 24) | (premultiplied(in[0]) << 16) | (premultiplied(in[1]) << 8) | premultiplied(in[2]);
        }
    }
    cairo_surface_mark_dirty(native);
    return surface;
}

// Made with point filtering, then given the input's filter and wrap modes.
SpriteTextureExtensions::Texture CroppedTexture(const Texture2D& input, Block block) {
    auto texture = TextureOf(BottomUpImage(input, block));
    texture->filterMode(input.filterMode());
    texture->wrapMode(input.wrapMode());
    return texture;
}

bool Finite(const Engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One axis of the crop: where the frame starts in texture pixels and how many it covers, cut to
// the texture's size pixels. nullopt when the frame starts beyond the texture.
std::optional<std::pair<float, float>> CropAxis(float start, float extent, float size) {
    if (start < 0) {
        extent = std::min(extent + start, size);
        start = 0;
    }
    if (start >= size) return std::nullopt;
    if (start + extent > size) extent = size - start;
    return std::pair{start, extent};
}

// The block of the texture (tw x th) under the crop rectangle, where the full rectangle shows
// the whole texture. Both axes take the horizontal scale. nullopt when nothing is under it or
// a rectangle is degenerate (no width, no extent, a corner not finite).
std::optional<Block> CropBlock(int tw, int th, const Engine::RectTransform& full, const Engine::RectTransform& crop) {
    const Engine::Rect cropRect = crop.rect();
    if (std::fabs(cropRect.width) < Epsilon || std::fabs(cropRect.height) < Epsilon) return std::nullopt;
    const auto f = full.GetWorldCorners(); // bottom-left, top-left, top-right, bottom-right
    const auto c = crop.GetWorldCorners();
    const float fullWidth = full.rect().width;
    const float spanX = f[2].x - f[0].x, spanY = f[2].y - f[0].y;
    if (!Finite(f[0]) || !Finite(f[2]) || !Finite(c[0]) || std::fabs(fullWidth) < Epsilon ||
        std::fabs(spanX) < Epsilon || std::fabs(spanY) < Epsilon)
        return std::nullopt;
    const float width = static_cast<float>(tw), height = static_cast<float>(th);
    const float s = width / fullWidth;
    const auto x = CropAxis((c[0].x - f[0].x) * width / spanX, s * cropRect.width, width);
    const auto y = CropAxis((c[0].y - f[0].y) * height / spanY, s * cropRect.height, height);
    if (!x || !y || !std::isfinite(x->first + x->second) || !std::isfinite(y->first + y->second)) return std::nullopt;
    const Block block{static_cast<int>(std::floor(x->first)), static_cast<int>(std::floor(y->first)),
                      static_cast<int>(std::floor(x->second)), static_cast<int>(std::floor(y->second))};
    if (block.width <= 0 || block.height <= 0) return std::nullopt;
    return block;
}

} // namespace

SpriteTextureExtensions::Texture SpriteTextureExtensions::GetTexture2D(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (!sprite || !sprite->texture) return nullptr;
    const Block block{static_cast<int>(std::floor(sprite->rect.x)), static_cast<int>(std::floor(sprite->rect.y)),
                      static_cast<int>(std::ceil(sprite->rect.width)),
                      static_cast<int>(std::ceil(sprite->rect.height))};
    if (block.width <= 0 || block.height <= 0) return nullptr;
    auto texture = TextureOf(BottomUpImage(*sprite->texture, block));
    texture->wrapMode(Engine::TextureWrapMode::Clamp);
    return texture;
}

SpriteTextureExtensions::Texture SpriteTextureExtensions::GetThumbnailSize(const Texture& texture) {
    return GetByDefineSizeSize(texture, QuorDefines::maxThumbnailSize);
}

SpriteTextureExtensions::Texture SpriteTextureExtensions::GetFullSize(const Texture& texture) {
    return GetByDefineSizeSize(texture, QuorDefines::maxFullScaleSize);
}

SpriteTextureExtensions::Texture SpriteTextureExtensions::GetByDefineSizeSize(const Texture& texture,
                                                                              QuorDefines::PixelSize maxSize) {
    if (!texture) return nullptr;
    const int width = texture->width(), height = texture->height();
    float a = 1.0f;
    if (maxSize.x < width) a = static_cast<float>(maxSize.x) / static_cast<float>(width);
    if (maxSize.y < height) a = std::min(a, static_cast<float>(maxSize.y) / static_cast<float>(height));
    if (std::fabs(a - 1.0f) <= Epsilon) return texture;
    // nearbyint rounds halves to the even neighbour.
    return GetResize(texture, static_cast<int>(std::nearbyint(a * static_cast<float>(width))),
                     static_cast<int>(std::nearbyint(a * static_cast<float>(height))));
}

SpriteTextureExtensions::Texture SpriteTextureExtensions::GetResize(const Texture& texture, int width, int height) {
    if (!texture || width <= 0 || height <= 0) return nullptr;
    Image scaled(width, height);
    // Scaling is the same on either row order, so the texture's rows go to cairo as they are.
    if (texture->width() > 0 && texture->height() > 0) SurfaceOf(*texture).Scaled(width, height).CopyTo(scaled);
    auto resized = TextureOf(scaled);
    resized->wrapMode(Engine::TextureWrapMode::Clamp);
    return resized;
}

SpriteTextureExtensions::Texture SpriteTextureExtensions::Rotate(const Texture& texture, bool clockwise) {
    if (!texture) return nullptr;
    // Image turns with row 0 at the top; on rows from the bottom a turn goes the other way.
    return TextureOf(BottomUpImage(*texture).Rotated90(!clockwise));
}

SpriteTextureExtensions::Texture SpriteTextureExtensions::Crop(const Texture& texture, QuorDefines::PixelSize size) {
    if (!texture || size.x <= 0 || size.y <= 0) return nullptr;
    const int width = std::min(size.x, texture->width()), height = std::min(size.y, texture->height());
    const Block block{static_cast<int>(std::floor((texture->width() - width) * 0.5)),
                      static_cast<int>(std::floor((texture->height() - height) * 0.5)), width, height};
    return CroppedTexture(*texture, block);
}

SpriteTextureExtensions::Texture SpriteTextureExtensions::CropWithRect(const Texture& texture,
                                                                       const Engine::RectTransform& fullImageRect,
                                                                       const Engine::RectTransform& cropRect) {
    if (!texture) return nullptr;
    const auto block = CropBlock(texture->width(), texture->height(), fullImageRect, cropRect);
    return block ? CroppedTexture(*texture, *block) : nullptr;
}

std::optional<std::vector<Engine::Color>> SpriteTextureExtensions::CropWithRectColors(
    const Texture& texture, const Engine::RectTransform& fullImageRect, const Engine::RectTransform& cropRect) {
    if (!texture) return std::nullopt;
    const auto block = CropBlock(texture->width(), texture->height(), fullImageRect, cropRect);
    if (!block) return std::nullopt;
    std::vector<Engine::Color> colors;
    colors.reserve(static_cast<std::size_t>(block->width) * block->height);
    for (int y = 0; y < block->height; ++y)
        for (int x = 0; x < block->width; ++x) colors.push_back(texture->GetPixel(block->x + x, block->y + y));
    return colors;
}

std::vector<std::uint8_t> SpriteTextureExtensions::GetTextureBinFromFullTexture(const Texture& texture, float padding) {
    if (!texture) return {};
    const Engine::Vector2 trim = texture->width() > texture->height() ? QuorDefines::hNameCard : QuorDefines::vNameCard;
    // The sums are single precision, as the card sizes are; the conversion itself is in double.
    const float targetWidth = trim.x + padding, targetHeight = trim.y + padding;
    const int width = std::min(ExClass::CentimeterToPixel(static_cast<double>(targetWidth)), texture->width());
    const int height = std::min(ExClass::CentimeterToPixel(static_cast<double>(targetHeight)), texture->height());
    if (width <= 0 || height <= 0) return {};
    const Block block{static_cast<int>(std::floor((texture->width() - width) * 0.5)),
                      static_cast<int>(std::floor((texture->height() - height) * 0.5)), width, height};
    // Encoded straight from the cut pixels; PNG rows run from the top.
    const Image cut = BottomUpImage(*texture, block).FlippedY();
    return Engine::Render::PngCodec::WithResolution(Engine::Render::PngCodec::Encode(cut),
                                                    Engine::Render::PngCodec::kPrintPixelsPerMeter);
}

SpriteTextureExtensions::Texture SpriteTextureExtensions::FlipX(const Texture& texture) {
    if (!texture) return nullptr;
    return TextureOf(BottomUpImage(*texture).FlippedX());
}

std::string SpriteTextureExtensions::ToJson(const Texture& texture) {
    if (!texture) return {};
    const Image pixels = BottomUpImage(*texture);
    Texture2DJson record;
    record.width = texture->width();
    record.height = texture->height();
    record.length = record.width * record.height;
    record.b.resize(pixels.bytes().size());
    for (std::size_t i = 0; i < record.b.size(); i += 4) {
        record.b[i] = pixels.data()[i + 3];
        record.b[i + 1] = pixels.data()[i];
        record.b[i + 2] = pixels.data()[i + 1];
        record.b[i + 3] = pixels.data()[i + 2];
    }
    return Model::Data::WriteLocalRecord(record, record.b.size() * 4 + 64);
}

SpriteTextureExtensions::Texture SpriteTextureExtensions::ToTexture2D(std::string_view json) {
    try {
        auto record = Model::Data::ReadLocalRecord<Texture2DJson>(json);
        if (!record || record->width < 0 || record->height < 0) return nullptr;
        const std::int64_t length = static_cast<std::int64_t>(record->width) * record->height;
        if (record->length != length || static_cast<std::int64_t>(record->b.size()) < length * 4) return nullptr;
        auto texture = std::make_shared<Texture2D>(record->width, record->height);
        std::uint8_t* out = texture->bytes().data();
        for (std::size_t i = 0; i < static_cast<std::size_t>(length) * 4; i += 4) {
            out[i] = record->b[i + 1];
            out[i + 1] = record->b[i + 2];
            out[i + 2] = record->b[i + 3];
            out[i + 3] = record->b[i];
        }
        texture->Apply();
        return texture;
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace Quor
