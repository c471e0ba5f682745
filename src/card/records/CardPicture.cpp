/*
 * Reads a picture's stated size from its header bytes and turns picture bytes into textures and
 * sprites. Decode calls ReadSize first and hands the bytes to the image decoder only when both
 * sides lie between 1 and the import limit. Failures come back as nullopt or null, and SpriteOf
 * passes a null texture on as a null sprite.
 */
#include "card/records/CardPicture.h"

#include "core/QuorDefines.h"
#include "engine/render/JpegCodec.h"
#include "engine/render/TextureConversion.h"

namespace Quor::Model::Data {

namespace {
std::uint32_t Be32(const std::uint8_t* p) {
    // Widened before shifting: a first byte of 0x80 or more would not fit a signed int.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
int Be16(const std::uint8_t* p) { return (p[0] << 8) | p[1]; }
} // namespace

std::optional<CardPicture::Size> CardPicture::ReadSize(std::span<const std::uint8_t> bytes) {
    if (Engine::Render::PngCodec::IsPng(bytes)) {
        // The signature, then IHDR: length, type, width, height.
        if (bytes.size() < 24 || std::string_view(reinterpret_cast<const char*>(bytes.data() + 12), 4) != "IHDR")
            return std::nullopt;
        const std::uint32_t width = Be32(bytes.data() + 16), height = Be32(bytes.data() + 20);
        // Larger values would turn negative in the casts to int below.
        if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return std::nullopt;
        return Size{static_cast<int>(width), static_cast<int>(height)};
    }
    if (Engine::Render::JpegCodec::IsJpeg(bytes)) {
        std::size_t i = 2;
        while (i + 4 <= bytes.size()) {
            if (bytes[i] != 0xFF) return std::nullopt;
            const std::uint8_t marker = bytes[i + 1];
            // 0xFF may be repeated as padding before a marker, so only one byte is passed.
            if (marker == 0xFF) {
                ++i;
                continue;
            }
            // These markers stand alone, with no length field to read.
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
                i += 2;
                continue;
            }
            if (marker == 0xDA || marker == 0xD9) return std::nullopt; // image data before any frame header
            const std::size_t length = static_cast<std::size_t>(Be16(bytes.data() + i + 2));
            // C4, C8 and CC lie in the frame range but are not frame headers.
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                if (i + 9 > bytes.size()) return std::nullopt;
                // The frame states its height before its width.
                return Size{Be16(bytes.data() + i + 7), Be16(bytes.data() + i + 5)};
            }
            // The length counts its own two bytes but not the marker's two.
            i += 2 + length;
        }
    }
    return std::nullopt;
}

std::shared_ptr<Engine::Texture2D> CardPicture::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    const auto size = ReadSize(bytes);
    if (!size || size->width <= 0 || size->height <= 0 || size->width > QuorDefines::maxImportTextureSize ||
        size->height > QuorDefines::maxImportTextureSize)
        return nullptr;
    try {
        return Engine::Render::ToTexture(Engine::Render::DecodeImage(bytes));
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::shared_ptr<Engine::Sprite> CardPicture::SpriteOf(const std::shared_ptr<Engine::Texture2D>& texture) {
    if (!texture) return nullptr;
    Engine::Rect rect{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return std::make_shared<Engine::Sprite>(texture, rect, Engine::Vector2{0.0f, 0.0f}, 100.0f);
}

} // namespace Quor::Model::Data
