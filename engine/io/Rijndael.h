#pragma once
// Rijndael with any of its block sizes (128, 192, 256 bits) and key sizes (128, 192, 256 bits).
// OpenSSL only offers the 128-bit block (AES); the mission images are enciphered with 256-bit
// blocks, so the cipher is ours. With a 128-bit block it is AES.

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace Engine::Io {

class Rijndael {
public:
    // blockBytes and key size each 16, 24 or 32; std::invalid_argument otherwise.
    Rijndael(std::span<const std::uint8_t> key, std::size_t blockBytes);

    std::size_t blockSize() const { return _nb * 4; }
    // One block in place; the span must be blockSize() bytes.
    void EncryptBlock(std::span<std::uint8_t> block) const;
    void DecryptBlock(std::span<std::uint8_t> block) const;

    // CBC with PKCS #7 padding. Decrypt throws std::runtime_error on a length that is not a
    // multiple of the block or on bad padding.
    std::vector<std::uint8_t> EncryptCbc(std::span<const std::uint8_t> iv, std::span<const std::uint8_t> plain) const;
    std::vector<std::uint8_t> DecryptCbc(std::span<const std::uint8_t> iv, std::span<const std::uint8_t> cipher) const;

private:
    void AddRoundKey(std::uint8_t* state, std::size_t round) const;

    std::size_t _nb = 4;                  // block length in 32-bit columns
    std::size_t _nr = 10;                 // rounds
    std::vector<std::uint8_t> _roundKeys; // (nr + 1) * nb * 4 bytes, column major like the state
};

} // namespace Engine::Io
