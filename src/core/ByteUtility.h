#pragma once
// ByteUtility: the two helpers over byte arrays that the card records use to restore images.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Engine {
class Texture2D;
}

namespace Quor::Core {

struct ByteUtility {
    ByteUtility() = delete;

    // True for no array or an array of length 0.
    static bool IsNullOrEmpty(const std::vector<std::uint8_t>* bytes) { return !bytes || bytes->empty(); }
    static bool IsNullOrEmpty(const std::optional<std::vector<std::uint8_t>>& bytes) {
        return !bytes || bytes->empty();
    }
    static bool IsNullOrEmpty(const std::shared_ptr<const std::vector<std::uint8_t>>& bytes) {
        return !bytes || bytes->empty();
    }

    // A new texture holding the PNG or JPEG image of the bytes, sized to it; the caller owns it.
    // Bytes that are no readable image leave the new texture as made: 1 × 1, transparent.
    static std::shared_ptr<Engine::Texture2D> GenerateTexture2D(std::span<const std::uint8_t> bytes);
};

} // namespace Quor::Core
