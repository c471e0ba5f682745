/*
 * Tests the Rijndael cipher with 32-byte blocks, a size that the AES standard left out, and with
 * 16-byte blocks, where it must equal AES. The large block is compared with fixed answers and the
 * small one with OpenSSL's output. CBC mode is then checked by round trips and by input it must
 * refuse. The second constructor argument is the block size in bytes; the key size follows from
 * the key's length.
 */
#include "engine/io/Rijndael.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

namespace {

using Engine::Io::Rijndael;
using Bytes = std::vector<std::uint8_t>;

Bytes Hex(const std::string& text) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return out;
}

// All three fields are hex text for Hex to decode. 32, 48 or 64 digits in the key select 128, 192
// or 256 bits.
struct Vector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// Published answers for 256-bit blocks: the worked examples of the cipher's submission
// (keys of 128, 192 and 256 bits) and single-bit keys and texts of the NESSIE vector set.
const Vector kBlock256[] = {
    {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "7d15479076b69a46ffb3b3beae97ad8313f622f67fedb487de9f06b9ed9c8f19"},
    {"2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da5",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "5d7101727bb25781bf6715b0e6955282b9610e23a43c2eb062699f0ebf5887b2"},
    {"2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
    {"8000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "e62abce069837b65309be4eda2c0e149fe56c07b7082d3287f592c4a4927a277"},
    {"0000000000000000000000000000000000000000000000000000000000000000",
     "8000000000000000000000000000000000000000000000000000000000000000",
     "159a08e46e616e6e9978502010daff922eb362e77dcaaf02eaeb7354eb8b8dba"},
};

TEST(RijndaelTest, Block256KnownAnswersBothWays) {
    for (const auto& v : kBlock256) {
        Rijndael cipher(Hex(v.key), 32);
        Bytes block = Hex(v.plain);
        // The block is changed in place, so the decryption below starts from the cipher's own
        // output and must bring back the plain text.
        cipher.EncryptBlock(block);
        EXPECT_EQ(block, Hex(v.cipher)) << v.key;
        cipher.DecryptBlock(block);
        EXPECT_EQ(block, Hex(v.plain)) << v.key;
    }
}

TEST(RijndaelTest, Block256ThousandFoldEncryption) {
    Rijndael cipher(Hex("8000000000000000000000000000000000000000000000000000000000000000"), 32);
    Bytes block(32, 0);
    // Each result is the input of the next turn, so one wrong bit on the way spreads to the final
    // value.
    for (int i = 0; i < 1000; ++i) cipher.EncryptBlock(block);
    EXPECT_EQ(block, Hex("16990d2f01f21a61678538bd10f1f231a1dcb8d4e73cddf6a33b5b5fa2368e14"));
}

TEST(RijndaelTest, Block128IsAesForEveryKeySize) {
    for (std::size_t keyBytes : {16u, 24u, 32u}) {
        Bytes key(keyBytes);
        // Gives distinct bytes 3, 10, 17 and so on; the largest, for i = 31, is 220, so nothing
        // wraps.
        for (std::size_t i = 0; i < keyBytes; ++i) key[i] = static_cast<std::uint8_t>(i * 7 + 3);
        // 100 bytes are six blocks and four bytes over, so padding must add 12 bytes to reach 112.
        Bytes iv(16, 0x5a), plain(100);
        for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i);
        const EVP_CIPHER* type = keyBytes == 16   ? EVP_aes_128_cbc()
                                 : keyBytes == 24 ? EVP_aes_192_cbc()
                                                  : EVP_aes_256_cbc();
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        // Padding adds at most one 16-byte block, so this is room enough for both calls below.
        Bytes expected(plain.size() + 16);
        int n1 = 0, n2 = 0;
        EVP_EncryptInit_ex(ctx, type, nullptr, key.data(), iv.data());
        EVP_EncryptUpdate(ctx, expected.data(), &n1, plain.data(), static_cast<int>(plain.size()));
        // The update writes the six full blocks, 96 bytes. The final call puts the padded last
        // block right behind them, hence the offset n1.
        EVP_EncryptFinal_ex(ctx, expected.data() + n1, &n2);
        EVP_CIPHER_CTX_free(ctx);
        expected.resize(static_cast<std::size_t>(n1 + n2));
        EXPECT_EQ(Rijndael(key, 16).EncryptCbc(iv, plain), expected) << keyBytes;
    }
}

TEST(RijndaelTest, CbcRoundTripAndDamagedInputRefused) {
    Rijndael cipher(Bytes(32, 0x11), 32);
    Bytes iv(32, 0x22);
    // The lengths sit on and around the 32-byte block edge. Padding adds at least one byte, so
    // even 0 bytes seal to 32, and 32 bytes to 64.
    for (std::size_t length : {0u, 1u, 31u, 32u, 33u, 1000u}) {
        Bytes plain(length, 0xab);
        auto sealed = cipher.EncryptCbc(iv, plain);
        EXPECT_EQ(sealed.size() % 32, 0u);
        EXPECT_GT(sealed.size(), plain.size());
        EXPECT_EQ(cipher.DecryptCbc(iv, sealed), plain);
    }
    auto sealed = cipher.EncryptCbc(iv, Bytes(40, 1));
    // 40 bytes seal to 64; with one cut off, 63 is not a multiple of the block size.
    EXPECT_THROW(cipher.DecryptCbc(iv, std::span(sealed.data(), sealed.size() - 1)), std::runtime_error);
    // A wrong key decrypts to different bytes, whose padding does not hold. Key, IV and text are
    // fixed, so the outcome is the same on each run.
    EXPECT_THROW(Rijndael(Bytes(32, 0x12), 32).DecryptCbc(iv, sealed), std::runtime_error);
    // Rijndael as designed also allows 160-bit keys, but this class refuses them when constructed.
    EXPECT_THROW(Rijndael(Bytes(20, 0), 32), std::invalid_argument);
}

} // namespace
