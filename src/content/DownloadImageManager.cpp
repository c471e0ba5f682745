/*
 * Serves a mission image from memory, from its enciphered file or from the network. RequestImage
 * looks for the file first: without one it downloads, decodes, stores and answers; with one it
 * tries the sprite map and then reads and deciphers the file. Both slow paths meet in GetSprite,
 * which fills the map, and a file that yields no sprite is deleted so that the next request
 * downloads it again.
 */
#include "content/DownloadImageManager.h"

#include <openssl/evp.h>

#include "content/DownloadManager.h"
#include "core/DataHandler.h"
#include "core/QuorDefines.h"
#include "core/Settings.h"
#include "core/SpriteExtensions.h"
#include "core/StringExtensions.h"
#include "engine/io/Crypto.h"
#include "engine/io/Rijndael.h"
#include "engine/render/JpegCodec.h"
#include "engine/render/TextureConversion.h"

namespace Quor {

using Core::tools::DataHandler;

namespace {

// The same password and salt give the same key again, which is how Decipher rebuilds it from the
// salt kept at the head of the file. A failure throws; Decipher turns that into an empty result.
std::vector<std::uint8_t> DeriveKey(const std::string& password, std::span<const std::uint8_t> salt) {
    std::vector<std::uint8_t> key(32);
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(),
                               static_cast<int>(salt.size()), DownloadImageManager::Iterations,
                               static_cast<int>(key.size()), key.data()) != 1)
        throw std::runtime_error("mission image: key derivation failed");
    return key;
}

} // namespace

std::string DownloadImageManager::Password() {
    // A setting like every built-in secret; changing it only makes stored images unreadable, and
    // those are fetched again.
    return Core::Settings::Get("mission_image_password");
}

std::map<std::string, std::shared_ptr<Engine::Sprite>>& DownloadImageManager::cacheImg() {
    static std::map<std::string, std::shared_ptr<Engine::Sprite>> cache;
    return cache;
}

std::string DownloadImageManager::GetFileName(const std::string& id) {
    return StringExtensions::GetValidateFilename(id) + ".img";
}

std::string DownloadImageManager::GetFolderPath(RequestType requestType) {
    return std::string(requestType == RequestType::MISSION_BANNER ? QuorDefines::missionBannerFolder
                                                                  : QuorDefines::rewardThumbnailFolder);
}

std::string DownloadImageManager::GetCacheKey(const std::string& folder, const std::string& fileName) {
    // The folder is part of the key because a thumbnail and a banner with the same id share one
    // file name.
    return folder + "_" + fileName;
}

bool DownloadImageManager::NeedDownLoadData(const std::string& fileName, RequestType requestType) {
    return !DataHandler::HasFile(fileName, GetFolderPath(requestType), false);
}

void DownloadImageManager::ClearCache() { cacheImg().clear(); }
std::size_t DownloadImageManager::cacheCount() { return cacheImg().size(); }

void DownloadImageManager::RemoveAll() {
    for (RequestType type : {RequestType::REWARD_THUMBNAIL, RequestType::MISSION_BANNER})
        DataHandler::DeleteFolder(GetFolderPath(type), false);
}

// Salt and vector are drawn anew on each call and stored unenciphered in front, since Decipher
// needs both before it can open the rest: bytes 0-31 salt, 32-63 vector, ciphertext from 64. A
// 100-byte image fills four 32-byte blocks, so 64 + 128 = 192 bytes are stored.
DownloadImageManager::Bytes DownloadImageManager::Encipher(const Bytes& plain) {
    Bytes salt = Engine::Io::Crypto::RandomBytes(SaltSize);
    Bytes iv = Engine::Io::Crypto::RandomBytes(IvSize);
    Engine::Io::Rijndael cipher(DeriveKey(Password(), salt), 32);
    Bytes sealed = cipher.EncryptCbc(iv, plain);
    Bytes out;
    out.reserve(salt.size() + iv.size() + sealed.size());
    out.insert(out.end(), salt.begin(), salt.end());
    out.insert(out.end(), iv.begin(), iv.end());
    out.insert(out.end(), sealed.begin(), sealed.end());
    return out;
}

std::optional<DownloadImageManager::Bytes> DownloadImageManager::Decipher(const Bytes& stored) {
    // Up to 64 bytes there is no ciphertext, and the subspan calls below need offsets within the
    // data.
    if (stored.size() <= SaltSize + IvSize) return std::nullopt;
    try {
        std::span<const std::uint8_t> all(stored);
        Engine::Io::Rijndael cipher(DeriveKey(Password(), all.subspan(0, SaltSize)), 32);
        return cipher.DecryptCbc(all.subspan(SaltSize, IvSize), all.subspan(SaltSize + IvSize));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::shared_ptr<Engine::Sprite> DownloadImageManager::GetSprite(const std::string& cacheKey, const Bytes& bin) {
    if (bin.empty()) return nullptr;
    try {
        auto texture = Engine::Render::ToTexture(Engine::Render::DecodeImage(bin));
        auto sprite = SpriteExtensions::GetSprite(texture);
        // Only a sprite that was made enters the map, so a failed decode is never served from
        // memory.
        if (sprite) cacheImg()[cacheKey] = sprite;
        return sprite;
    } catch (const std::exception&) {
        return nullptr;
    }
}

void DownloadImageManager::RequestImage(const std::string& id, RequestType requestType, const std::string& downloadUrl,
                                        OnComplete onComplete) {
    std::string fileName = GetFileName(id);
    std::string folder = GetFolderPath(requestType);
    std::string cacheKey = GetCacheKey(folder, fileName);
    auto answer = [onComplete, fileName](std::shared_ptr<Engine::Sprite> sprite) {
        if (onComplete) onComplete(fileName, std::move(sprite));
    };

    if (NeedDownLoadData(fileName, requestType)) {
        // The empty name and path keep the queue from saving the plain bytes; the enciphered copy
        // is written here instead.
        DownloadManager::EnqueueDownload(downloadUrl, "", "", [=](bool ok, const Bytes& bytes) {
            if (!ok) return answer(nullptr);
            // Stored only once it decodes: a broken answer must not stop later downloads.
            auto sprite = GetSprite(cacheKey, bytes);
            if (!sprite) return answer(nullptr);
            // The answer waits for the write but ignores its result, so the sprite is delivered
            // even when saving fails.
            DataHandler::SaveBinAsync(Encipher(bytes), fileName, folder, [=](bool) { answer(sprite); });
        });
        return;
    }
    auto cached = cacheImg().find(cacheKey);
    if (cached != cacheImg().end()) return answer(cached->second);
    DataHandler::LoadBinAsync(fileName, folder, [=](std::optional<Bytes> stored) {
        auto plain = stored ? Decipher(*stored) : std::nullopt;
        auto sprite = plain ? GetSprite(cacheKey, *plain) : nullptr;
        if (!sprite) DataHandler::DeleteData(fileName, folder, false);
        answer(sprite);
    });
}

} // namespace Quor
