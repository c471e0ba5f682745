#pragma once
// The string cipher that keeps credentials in the preferences, and the decryption of the
// certificate fingerprints the server delivers.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Quor {

class EncryptUtil {
public:
    // Base64 of TripleDES-ECB-PKCS#7 over the UTF-8 message, key = MD5 of the passphrase.
    static std::string EncryptString(std::string_view message, std::string_view passphrase);
    // "" when `message` is not Base64; raises Engine::Io::Crypto::CryptoError when it does not
    // decipher under the passphrase (wrong passphrase, tampered text).
    static std::string DecryptString(std::string_view message, std::string_view passphrase);
    // AES-256-CFB128 without padding, key = UTF-8 bytes of `key`. Answers the first line of the
    // plaintext without its line break, nullopt for an empty plaintext; raises on cipher errors.
    static std::optional<std::string> DecryptAES(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> iv,
                                                 std::string_view key);
};

class FingerPrintExtractor {
public:
    // `data` is Base64 of a 16-byte IV followed by the ciphertext. The trimmed first line of the
    // plaintext, or "" on any failure.
    static std::string GetFingerPrint(std::string_view data, std::string_view sk);
};

} // namespace Quor
