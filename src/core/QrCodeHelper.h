#pragma once
// QR codes of the app's identifiers: version 3 at error correction H, drawn with whole pixels per
// module, centred, with a quiet zone of at least four modules; and reading a code back from a
// camera frame or a texture, decoded on the thread pool. A code drawn light on dark (the app's own
// icon is white on a coloured page) is read too: the decoder gets the inverted picture when the
// first pass finds nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/AsyncOperation.h"
#include "core/CancellationToken.h"
#include "engine/scene/Color.h"

namespace Engine {
class Texture2D;
class Sprite;
} // namespace Engine

namespace Engine::Device {
class CameraTexture;
}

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

    // Copies the current camera frame and its size now, decodes the copy on the thread pool and
    // ends on the main thread with the text; nullopt when no code is found, the decoder fails or
    // the source's token is cancelled (looked at before the decode, after it and again on the main
    // thread, so a read that ends after its page was left hands nothing on). Only a failed copy
    // (no camera texture, no frame yet) faults the operation. A decode still running when the
    // token is cancelled is left to finish on its own; the operation ends at the next frame.
    static std::shared_ptr<AsyncOperation<std::optional<std::string>>> ReadQrAsync(
        const std::shared_ptr<Engine::Device::CameraTexture>& cameraTexture,
        const CancellationTokenSource& cancellationSource);
    // The same for a texture's pixels (a null texture faults the operation), without cancellation.
    static std::shared_ptr<AsyncOperation<std::optional<std::string>>> ReadQrAsync(
        const std::shared_ptr<Engine::Texture2D>& texture);

    // The decode itself, on any thread: RGBA pixels, bottom row first; transparent pixels count as
    // white. Decodes a second time with inverted luminance when the first pass finds nothing.
    // nullopt when neither finds a QR code or the decoder fails.
    static std::optional<std::string> Decode(std::span<const std::uint8_t> rgba, int width, int height);
};

} // namespace Quor::Core
