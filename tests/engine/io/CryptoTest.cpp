/*
 * Holds the MD5, Triple DES and AES helpers to fixed vectors, and checks that unusable keys,
 * lengths and padding end in CryptoError. Random bytes have no fixed answer, so their length and
 * difference are tested instead.
 */
#include "engine/io/Crypto.h"

#include <gtest/gtest.h>

using namespace Engine::Io::Crypto;

namespace {

// Reads two digits per step; an odd last digit is dropped, so "abc" gives the single byte 0xab.
Bytes Hex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

} // namespace

// Expected bytes were computed with the openssl command line (md5, enc -des-ede-ecb, -aes-256-cfb, -aes-128-cbc).
TEST(Crypto, KnownVectors) {
    EXPECT_EQ(Md5("passw0rd"), Hex("be75e806116986027fe24c9a38b3e29b"));

    const Bytes desKey = Hex("be75e806116986027fe24c9a38b3e29b");
    // Five bytes of text get three padding bytes of value 3 to fill one 8-byte block; decryption
    // must strip them again.
    EXPECT_EQ(TripleDesEcbEncrypt(desKey, AsBytes("hello")), Hex("70c044f3eabb0d18"));
    EXPECT_EQ(TripleDesEcbDecrypt(desKey, Hex("70c044f3eabb0d18")), Bytes({'h', 'e', 'l', 'l', 'o'}));

    const Bytes aesKey = Hex("3031323334353637383961626364656630313233343536373839414243444546");
    const Bytes iv = Hex("000102030405060708090a0b0c0d0e0f");
    // CFB works as a stream, so five encrypted bytes give five plain bytes and no padding is
    // involved.
    EXPECT_EQ(Aes256Cfb128Decrypt(aesKey, iv, Hex("fb316e52ff")), Bytes({'Q', '1', ':', 'W', '2'}));

    EXPECT_EQ(Aes128CbcDecrypt(Hex("00112233445566778899aabbccddeeff"), Hex("f0e1d2c3b4a5968778695a4b3c2d1e0f"),
                               Hex("907d7c1bd2821fcd33ee26b2a90eee3d")),
              Bytes({'P', 'N', 'G', '!'}));
}

TEST(Crypto, RejectsBadKeysAndPadding) {
    const Bytes desKey = Hex("be75e806116986027fe24c9a38b3e29b");
    const Bytes otherKey = Hex("00000000000000000000000000000001");
    // Wrong key: the padding check fails (the one-in-256 chance of a valid pad does not hit this vector).
    EXPECT_THROW(TripleDesEcbDecrypt(otherKey, Hex("70c044f3eabb0d18")), CryptoError);
    // Seven bytes are not a whole 8-byte block.
    EXPECT_THROW(TripleDesEcbDecrypt(desKey, Hex("70ff63caa27345")), CryptoError);
    EXPECT_THROW(TripleDesEcbEncrypt(Hex("0011"), AsBytes("x")), CryptoError);
    EXPECT_THROW(Aes256Cfb128Decrypt(Hex("0011"), Hex("000102030405060708090a0b0c0d0e0f"), Hex("00")), CryptoError);
    // The 16-byte key fits here; the two-byte IV and the one-byte input do not.
    EXPECT_THROW(Aes128CbcDecrypt(desKey, Hex("0011"), Hex("00")), CryptoError);
}

TEST(Crypto, RandomBytesHaveTheLengthAndDiffer) {
    const Bytes a = RandomBytes(32);
    const Bytes b = RandomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(RandomBytes(0).empty());
}
