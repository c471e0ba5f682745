#pragma once
// SpriteTextureExtensions: the image helpers of the card on textures and sprites: fitting into
// the thumbnail and full-size boxes, resizing, quarter turns, centred and framed crops, mirror,
// the 350 ppi print cut, and a pixel record as JSON. Every operation makes a new RGBA8 texture
// with its pixels applied and leaves its input as it was (the fit answers the input itself when
// it already fits). Pixel coordinates count from the bottom-left corner, rows from the bottom.
// GetSprite is the one sprite helper the material registries use too (core/SpriteExtensions).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "card/records/LocalRecordJson.h"
#include "core/QuorDefines.h"
#include "core/SpriteExtensions.h"
#include "engine/scene/Color.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace Quor {

class SpriteTextureExtensions : public SpriteExtensions {
public:
    using Texture = std::shared_ptr<Engine::Texture2D>;

    // A texture's pixels as a record: 4 bytes per pixel in pixel order, alpha, red, green, blue.
    struct Texture2DJson {
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t length = 0; // the number of pixels
        Model::Data::Bytes b;

        static constexpr auto LocalFields() {
            using T = Texture2DJson;
            return std::tuple{Model::Data::Field("width", &T::width), Model::Data::Field("height", &T::height),
                              Model::Data::Field("length", &T::length), Model::Data::Field("b", &T::b)};
        }
    };

    // A new texture of the sprite's rectangle (size rounded up, origin rounded down), clamped.
    static Texture GetTexture2D(const std::shared_ptr<Engine::Sprite>& sprite);

    static Texture GetThumbnailSize(const Texture& texture);
    static Texture GetFullSize(const Texture& texture);
    // Shrunk proportionally into the box (sizes rounded half to even); the same texture when it
    // already fits.
    static Texture GetByDefineSizeSize(const Texture& texture, QuorDefines::PixelSize maxSize);
    // The whole input scaled bilinearly to width x height; clamped. null for a size not above 0.
    static Texture GetResize(const Texture& texture, int width, int height);
    // Turned a quarter: the result is height x width.
    static Texture Rotate(const Texture& texture, bool clockwise);
    // The centred part of the size (at most the texture's), in the input's filter and wrap
    // modes. null for a size not above 0.
    static Texture Crop(const Texture& texture, QuorDefines::PixelSize size);
    // The part of the texture under cropRect, where fullImageRect shows the whole texture; null
    // when nothing is under it or either rectangle is degenerate.
    static Texture CropWithRect(const Texture& texture, const Engine::RectTransform& fullImageRect,
                                const Engine::RectTransform& cropRect);
    // The same part's colours, rows from the bottom; nullopt as above.
    static std::optional<std::vector<Engine::Color>> CropWithRectColors(const Texture& texture,
                                                                        const Engine::RectTransform& fullImageRect,
                                                                        const Engine::RectTransform& cropRect);
    // PNG bytes at 350 ppi of the centre of a full-size card image cut to the trim size plus
    // padding centimetres on each axis (a wider than high image is a landscape card). Empty for
    // a null texture.
    static std::vector<std::uint8_t> GetTextureBinFromFullTexture(const Texture& texture, float padding);
    // Mirrored left to right.
    static Texture FlipX(const Texture& texture);
    static std::string ToJson(const Texture& texture);
    // null when the text is not such a record or any other error occurs.
    static Texture ToTexture2D(std::string_view json);
};

} // namespace Quor
