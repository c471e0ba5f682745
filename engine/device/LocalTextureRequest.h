#pragma once
// Engine::Device::LocalTextureRequest: a local image file loaded as a texture from a "file:///"
// URL. The file is read and decoded on the thread pool (PNG or JPEG, rows bottom-up as textures
// keep them) and the answer is set on the main thread. Files come from outside: one larger than
// MaxFileBytes, or whose header states more than MaxSide pixels a side or MaxPixels in all, is
// refused before any pixel is decoded.

#include "engine/scene/Texture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace Engine::Device {

class LocalTextureRequest : public std::enable_shared_from_this<LocalTextureRequest> {
public:
    static constexpr std::uintmax_t MaxFileBytes = 64ull << 20;
    static constexpr int MaxSide = 16384;
    static constexpr std::int64_t MaxPixels = 64ll << 20;

    struct Size {
        int width = 0;
        int height = 0;
    };

    // Starts the load; an URL that is not "file:///..." answers an error at the next main-thread pump.
    static std::shared_ptr<LocalTextureRequest> Get(const std::string& url);

    bool isDone() const { return _done; }
    // Empty when the texture was loaded.
    const std::string& error() const { return _error; }
    const std::shared_ptr<Texture2D>& texture() const { return _texture; }

    // The size a PNG or JPEG header states; nullopt for other bytes.
    static std::optional<Size> ReadSize(std::span<const std::uint8_t> bytes);
    // Whether a file may be loaded at all (its size and header); the reason when not.
    static bool Acceptable(const std::filesystem::path& file, std::string* reason = nullptr);
    // Reads, checks and decodes a file on the calling thread; null with the reason on failure.
    static std::shared_ptr<Texture2D> Load(const std::filesystem::path& file, std::string* reason = nullptr);

private:
    bool _done = false;
    std::string _error;
    std::shared_ptr<Texture2D> _texture;
};

} // namespace Engine::Device
