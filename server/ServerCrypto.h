#pragma once
// The few cryptographic steps of the server: random tokens, hashes of stored secrets, signatures
// of storage URLs, and the cipher of the certificate fingerprints that the app's pinning deciphers.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Quor::Server {

class ServerCrypto {
public:
    // `bytes` random bytes as URL-safe Base64 without padding.
    static std::string RandomToken(std::size_t bytes = 32);
    static std::string Sha256Hex(std::string_view data);
    static std::string Md5Hex(std::span<const std::uint8_t> data);
    static std::string HmacSha256Hex(std::string_view key, std::string_view data);
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);
    // Base64 of a random 16-byte IV followed by AES-256-CFB128 of `text` under the 32-byte `key`.
    static std::string EncryptFingerprint(std::string_view text, std::string_view key);
    // The fingerprint key the app uses: its enciphered setting deciphered with its passphrase.
    static std::string AppFingerprintKey();
};

} // namespace Quor::Server
