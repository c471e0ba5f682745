#pragma once
// The mission images (reward thumbnails and banners): fetched once through the download queue,
// kept on the device enciphered (Rijndael, 256-bit blocks and key, CBC, PKCS #7; the key from
// PBKDF2-HMAC-SHA1 over a fresh salt), and kept decoded in memory while the mission screens are
// open. Main thread only; file reads and writes run on the thread pool inside DataHandler.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"

namespace Quor {

class DownloadImageManager {
public:
    enum class RequestType : std::int32_t { REWARD_THUMBNAIL = 0, MISSION_BANNER = 1 };
    using Bytes = std::vector<std::uint8_t>;
    using OnComplete = std::function<void(const std::string& fileName, std::shared_ptr<Engine::Sprite> sprite)>;

    static constexpr int Iterations = 1000;
    static constexpr std::size_t SaltSize = 32;
    static constexpr std::size_t IvSize = 32;

    // Answers once: the sprite, or null when no image is available.
    static void RequestImage(const std::string& id, RequestType requestType, const std::string& downloadUrl,
                             OnComplete onComplete);

    static std::string GetFileName(const std::string& id);
    static std::string GetFolderPath(RequestType requestType);
    static std::string GetCacheKey(const std::string& folder, const std::string& fileName);
    static bool NeedDownLoadData(const std::string& fileName, RequestType requestType);
    static void ClearCache();
    static void RemoveAll();
    static std::size_t cacheCount();

    // salt (32) + vector (32) + ciphertext. Decipher gives none for anything it cannot open.
    static Bytes Encipher(const Bytes& plain);
    static std::optional<Bytes> Decipher(const Bytes& stored);

    // The setting "mission_image_password".
    static std::string Password();

private:
    static std::shared_ptr<Engine::Sprite> GetSprite(const std::string& cacheKey, const Bytes& bin);
    static std::map<std::string, std::shared_ptr<Engine::Sprite>>& cacheImg();
};

} // namespace Quor
