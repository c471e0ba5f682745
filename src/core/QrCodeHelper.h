#pragma once
// QR codes of the app's identifiers: version 3 at error correction H, drawn with whole pixels per
// module, centred, with a quiet zone of at least four modules; and reading a code back from a
// texture, decoded on the thread pool.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/AsyncOperation.h"
#include "engine/scene/Color.h"

namespace Engine {
class Texture2D;
class Sprite;
} // namespace Engine

namespace Quor::Core {

// A text that cannot be drawn as a version-3-H code (too long, a NUL, empty) or a size too small
// for the code and its quiet zone.
class QrEncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class QrCodeHelper {
public:
    QrCodeHelper() = delete;

    static constexpr int Version = 3;
    static constexpr int ModuleCount = 29; // modules per side at version 3
    static constexpr int QuietZoneModules = 4;

    // width x height pixels, bottom row first (texture order): dark modules black, the rest white.
    // The encoder never grows the version: a text that needs more than 3-H raises QrEncodeError.
    static std::vector<Engine::Color32> Write(std::string_view content, int width, int height);
    // Dark modules take `color` (white when none); light pixels stay white, transparent unless useBg.
    static std::shared_ptr<Engine::Texture2D> CreateTexture(std::string_view content,
                                                            std::optional<Engine::Color> color, bool useBg, int width,
                                                            int height);
    // A sprite over CreateTexture's texture: rect (0, 0, width, height), pivot (0, 0).
    static std::shared_ptr<Engine::Sprite> CreateSprite(std::string_view content, std::optional<Engine::Color> color,
                                                        bool useBg, int width, int height);

    // Copies the texture's pixels now (a null texture faults the operation), decodes them on the
    // thread pool and ends on the main thread with the text, or nullopt when no code is found.
    static std::shared_ptr<AsyncOperation<std::optional<std::string>>> ReadQrAsync(
        const std::shared_ptr<Engine::Texture2D>& texture);

    // The decode itself, on any thread: RGBA pixels, bottom row first; transparent pixels count as
    // white. nullopt when no QR code is found or the decoder fails.
    static std::optional<std::string> Decode(std::span<const std::uint8_t> rgba, int width, int height);
};

} // namespace Quor::Core
