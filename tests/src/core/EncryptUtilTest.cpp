#include "core/EncryptUtil.h"

#include "engine/io/Crypto.h"

#include <gtest/gtest.h>

using Quor::EncryptUtil;
using Quor::FingerPrintExtractor;

// Ciphertexts computed with: openssl enc -des-ede-ecb -K $(printf passw0rd | openssl md5 -binary | xxd -p) -nosalt |
// base64
TEST(EncryptUtil, StringCipherVectorsAndRoundTrips) {
    struct Case {
        const char* plain;
        const char* cipher;
    };
    for (const Case& c : {Case{"hello", "cP9jyqJzRYc="}, Case{"", "KKs3o1ty8os="}, Case{"名刺", "1YepZhSU9OE="}}) {
        EXPECT_EQ(EncryptUtil::EncryptString(c.plain, "passw0rd"), c.cipher) << c.plain;
        EXPECT_EQ(EncryptUtil::DecryptString(c.cipher, "passw0rd"), c.plain) << c.plain;
    }
    const std::string long_text = "プロデューサー:0123456789 with a longer tail to cross several blocks";
    EXPECT_EQ(EncryptUtil::DecryptString(EncryptUtil::EncryptString(long_text, "k"), "k"), long_text);
}

TEST(EncryptUtil, NonBase64GivesEmptyButWrongPassphraseRaises) {
    EXPECT_EQ(EncryptUtil::DecryptString("cP9j!yqJzRYc=", "passw0rd"), "");
    EXPECT_EQ(EncryptUtil::DecryptString("abc", "passw0rd"), "");
    EXPECT_THROW(EncryptUtil::DecryptString("cP9jyqJzRYc=", "another"), Engine::Io::Crypto::CryptoError);
}

// The data below is Base64 of IV 000102..0f followed by
// openssl enc -aes-256-cfb -K <hex of the key text> -iv 000102030405060708090a0b0c0d0e0f of "  4A:7F:00:1B:C2
// \r\nsecond line\n".
TEST(FingerPrintExtractor, TakesTrimmedFirstLineAndAnswersEmptyOnFailure) {
    const std::string key = "0123456789abcdef0123456789ABCDEF";
    const std::string data = "AAECAwQFBgcICQoLDA0OD4ogYET3/kc+1gXUkp8mDpvUbrkiw6aafY9nVW3F30f1";
    EXPECT_EQ(FingerPrintExtractor::GetFingerPrint(data, key), "4A:7F:00:1B:C2");

    EXPECT_EQ(FingerPrintExtractor::GetFingerPrint("AAECAwQFBgcICQoLDA0O", key), "");     // 15 bytes
    EXPECT_EQ(FingerPrintExtractor::GetFingerPrint("AAECAwQFBgcICQoLDA0ODw==", key), ""); // IV only: empty text
    EXPECT_EQ(FingerPrintExtractor::GetFingerPrint("not base64!", key), "");
    EXPECT_EQ(FingerPrintExtractor::GetFingerPrint(data, "short key"), "");
}

TEST(EncryptUtil, DecryptAesStopsAtFirstLineBreakAndSkipsBom) {
    // The CFB keystream for this key and IV is fixed, so XOR-ing it builds any plaintext.
    const std::string key = "0123456789abcdef0123456789ABCDEF";
    const std::vector<std::uint8_t> iv = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const std::vector<std::uint8_t> knownCipher = {0x8a, 0x20, 0x60, 0x44, 0xf7, 0xfe, 0x47, 0x3e, 0xd6, 0x05, 0xd4};
    const std::string knownPlain = "  4A:7F:00:";
    auto encrypt = [&](std::string plain) {
        std::vector<std::uint8_t> out;
        for (std::size_t i = 0; i < plain.size(); ++i)
            out.push_back(static_cast<std::uint8_t>(plain[i] ^ knownPlain[i] ^ knownCipher[i]));
        return out;
    };
    EXPECT_EQ(EncryptUtil::DecryptAES(encrypt("\xEF\xBB\xBF"
                                              "A\rB"),
                                      iv, key)
                  .value(),
              "A");
    EXPECT_EQ(EncryptUtil::DecryptAES(encrypt("\nB"), iv, key).value(), "");
    EXPECT_FALSE(EncryptUtil::DecryptAES({}, iv, key).has_value());
}
