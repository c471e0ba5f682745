#pragma once
// NameCardBinaryData: a ".card" file: one PNG image of one card side (thumbnail or full size)
// and its length. The texture and the sprite are decoded separately on first use and kept.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>

#include "card/records/LocalRecordJson.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace Quor::Model::Data {

class NameCardBinaryData {
public:
    static constexpr LocalRecordLimits ReadLimits{};
    static constexpr std::uint64_t maxRecordFileSize = ReadLimits.maxTextBytes;

    NameCardBinaryData() = default;
    NameCardBinaryData(const NameCardBinaryData&) = delete;
    NameCardBinaryData& operator=(const NameCardBinaryData&) = delete;
    NameCardBinaryData(NameCardBinaryData&&) noexcept = default;
    NameCardBinaryData& operator=(NameCardBinaryData&&) noexcept = default;

    Bytes binary;
    std::int64_t size = 0; // binary's length, set by the writer

    static constexpr auto LocalFields() {
        return std::tuple{Field("binary", &NameCardBinaryData::binary), Field("size", &NameCardBinaryData::size)};
    }

    // ReadRecordText calls so far, on the thread that runs frames and on the others (for tests and
    // benchmarks that check where ".card" files are parsed).
    struct ReadCounts {
        std::uint64_t mainThread = 0;
        std::uint64_t otherThreads = 0;
    };
    static ReadCounts readCounts();

    // Null while binary is empty (asked again on every call) or unreadable.
    std::shared_ptr<Engine::Texture2D> texture();
    // Over a texture of its own, not texture()'s.
    std::shared_ptr<Engine::Sprite> Sprite();

    static std::string WriteRecordText(const NameCardBinaryData& record);
    static std::optional<NameCardBinaryData> ReadRecordText(std::span<const std::uint8_t> text);

private:
    std::shared_ptr<Engine::Texture2D> _texture;
    std::shared_ptr<Engine::Sprite> _sprite;
};

} // namespace Quor::Model::Data
