#pragma once
// Thin wrappers over OpenSSL's EVP interface: each call builds and frees its own context,
// so every function may run on any thread.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Io::Crypto {

using Bytes = std::vector<std::uint8_t>;

// Raised when a cipher cannot be set up or its input is rejected (bad padding, wrong key size).
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Bytes Md5(std::span<const std::uint8_t> data);
Bytes Md5(std::string_view text);

// Two-key TripleDES (16-byte key, K1 K2 K1) in ECB mode with PKCS#7 padding.
Bytes TripleDesEcbEncrypt(std::span<const std::uint8_t> key16, std::span<const std::uint8_t> plain);
Bytes TripleDesEcbDecrypt(std::span<const std::uint8_t> key16, std::span<const std::uint8_t> cipher);

// AES-256 in CFB mode with 128-bit feedback, no padding.
Bytes Aes256Cfb128Decrypt(std::span<const std::uint8_t> key32, std::span<const std::uint8_t> iv16,
                          std::span<const std::uint8_t> cipher);

// AES-128 in CBC mode with PKCS#7 padding.
Bytes Aes128CbcDecrypt(std::span<const std::uint8_t> key16, std::span<const std::uint8_t> iv16,
                       std::span<const std::uint8_t> cipher);

// AES-256-GCM with a 12-byte nonce and a 16-byte tag appended to the cipher text; `aad` is
// authenticated but not enciphered. Decrypt raises CryptoError when the tag does not match (wrong
// key, altered text or other aad).
Bytes Aes256GcmEncrypt(std::span<const std::uint8_t> key32, std::span<const std::uint8_t> nonce12,
                       std::span<const std::uint8_t> plain, std::span<const std::uint8_t> aad = {});
Bytes Aes256GcmDecrypt(std::span<const std::uint8_t> key32, std::span<const std::uint8_t> nonce12,
                       std::span<const std::uint8_t> cipherAndTag, std::span<const std::uint8_t> aad = {});

// Bytes from OpenSSL's CSPRNG; raises CryptoError when the generator fails.
Bytes RandomBytes(std::size_t count);

// Frees OpenSSL's state for the calling thread. Shared pool threads call it after crypto work:
// they live until the process ends, so the state would otherwise stay behind them.
void ReleaseThreadState();

inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace Engine::Io::Crypto
