#include "gallery/PrintOutputImage.h"

#include "card/records/CardPicture.h"
#include "engine/render/PngCodec.h"

#include <exception>

namespace Quor {

using Engine::Render::PngCodec;

std::vector<std::uint8_t> PrintOutputImage::Make(std::span<const std::uint8_t> stored, bool normal, bool landscape) {
    if (!PngCodec::IsPng(stored)) return {};
    try {
        if (!normal && landscape) {
            // Only the header's size is checked; the bytes go out as they were stored.
            const auto size = Model::Data::CardPicture::ReadSize(stored);
            if (!size || size->width != StoredWidth || size->height != StoredHeight) return {};
            return {stored.begin(), stored.end()};
        }
        Engine::Render::Image image = PngCodec::Decode(stored);
        if (image.width() != StoredWidth || image.height() != StoredHeight) return {};
        if (normal) image = image.Crop(TrimX, TrimY, TrimWidth, TrimHeight);
        if (!landscape) image = image.Rotated90(true);
        return PngCodec::Encode(image, {.pixelsPerMeter = PngCodec::kPrintPixelsPerMeter, .opaque = true});
    } catch (const std::exception&) {
        return {}; // a broken PNG writes no file
    }
}

} // namespace Quor
