/*
 * Seals and opens texts with AES-256-GCM under a key kept in a file. FileSecretStore gets the key
 * through Key, which reads or makes the file once and then answers from memory; SealedText does
 * the cipher work and knows nothing of the file. Sealing may create the key, opening may not.
 * Cipher errors in SealedText reach the caller as SecretStoreError.
 */
#include "engine/device/ISecretStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <span>

#include "engine/device/SealedText.h"
#include "engine/io/Base64.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"

namespace Engine::Device {

namespace Crypto = Io::Crypto;

namespace {

// Also the point where Open splits the decoded bytes, so changing it makes texts sealed earlier
// unreadable.
constexpr std::size_t NonceSize = 12;

// The key file must be a regular file of the owner's alone; anything else is not trusted.
bool OwnerOnly(const std::filesystem::path& file) {
    struct stat info {};
    // The mask covers all group and other bits: mode 0600 leaves 0 and passes, 0640 leaves 040 and
    // is refused.
    return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 077) == 0 &&
           info.st_uid == ::geteuid();
}

} // namespace

std::optional<std::vector<std::uint8_t>> FileSecretStore::Key(bool create) {
    // Held through reading and making the file, so two threads sealing for the first time on one
    // store cannot each make a key and replace the other's.
    std::lock_guard lock(_mutex);
    if (_key) return _key;
    std::error_code ec;
    if (std::filesystem::exists(_keyFile, ec)) {
        if (!OwnerOnly(_keyFile))
            throw SecretStoreError("the key file " + _keyFile.string() + " must be the owner's alone (chmod 600)");
        auto bytes = Io::ReadFileBytes(_keyFile);
        if (!bytes || bytes->size() != KeySize)
            throw SecretStoreError("the key file " + _keyFile.string() + " is damaged");
        _key = std::move(*bytes);
        return _key;
    }
    if (!create) return std::nullopt;
    const auto folder = _keyFile.parent_path();
    std::filesystem::create_directories(folder, ec);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    auto key = Crypto::RandomBytes(KeySize);
    const auto written = Io::AtomicWriteFile(
        _keyFile, key, {.mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write});
    if (!written) throw SecretStoreError("the key file " + _keyFile.string() + " cannot be written: " + written.error);
    // Remembered only after the write succeeded; a key that lived in memory alone would leave its
    // sealed texts unopenable after a restart.
    _key = std::move(key);
    return _key;
}

std::string SealedText::Seal(std::span<const std::uint8_t> key, std::string_view plain, std::string_view context) {
    try {
        auto out = Crypto::RandomBytes(NonceSize);
        const auto sealed = Crypto::Aes256GcmEncrypt(key, out, Crypto::AsBytes(plain), Crypto::AsBytes(context));
        // The buffer began as the nonce; cipher text and tag follow it. A 20-byte plain text makes
        // 12 + 20 + 16 = 48 bytes, or 64 Base64 characters.
        out.insert(out.end(), sealed.begin(), sealed.end());
        return std::string(ISecretStore::SealedPrefix) + Io::Base64Encode(out);
    } catch (const Crypto::CryptoError& e) {
        throw SecretStoreError(std::string("sealing failed: ") + e.what());
    }
}

void SealedText::CheckForm(std::string_view sealed) {
    if (!ISecretStore::IsSealed(sealed)) throw SecretStoreError("the text is not sealed");
    const auto bytes = Io::Base64Decode(sealed.substr(ISecretStore::SealedPrefix.size()));
    // Open takes the first NonceSize bytes without checking again, so a shorter text must be
    // stopped here.
    if (!bytes || bytes->size() < NonceSize) throw SecretStoreError("the sealed text is damaged");
}

std::string SealedText::Open(std::span<const std::uint8_t> key, std::string_view sealed, std::string_view context) {
    CheckForm(sealed);
    const auto bytes = Io::Base64Decode(sealed.substr(ISecretStore::SealedPrefix.size()));
    try {
        const std::span<const std::uint8_t> all(*bytes);
        const auto plain =
            Crypto::Aes256GcmDecrypt(key, all.first(NonceSize), all.subspan(NonceSize), Crypto::AsBytes(context));
        return std::string(plain.begin(), plain.end());
    } catch (const Crypto::CryptoError& e) {
        throw SecretStoreError(std::string("the sealed text does not open: ") + e.what());
    }
}

std::string FileSecretStore::Seal(std::string_view plain, std::string_view context) {
    // Key(true) returns a key or throws, so the dereference always has a value.
    return SealedText::Seal(*Key(true), plain, context);
}

std::string FileSecretStore::Open(std::string_view sealed, std::string_view context) {
    // Checked before the key is fetched, so a malformed text is reported as such even when the key
    // file is missing.
    SealedText::CheckForm(sealed);
    const auto key = Key(false);
    if (!key) throw SecretStoreError("the key file " + _keyFile.string() + " is missing");
    return SealedText::Open(*key, sealed, context);
}

} // namespace Engine::Device
