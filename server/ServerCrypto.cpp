#include "server/ServerCrypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/EncryptUtil.h"
#include "core/Settings.h"
#include "engine/io/Base64.h"
#include "engine/io/Crypto.h"

namespace Quor::Server {

namespace {
std::string Hex(const unsigned char* data, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0x0f];
    }
    return out;
}

std::string Digest(const EVP_MD* md, const void* data, std::size_t size) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data, size, out, &length, md, nullptr) != 1) throw std::runtime_error("digest failed");
    return Hex(out, length);
}
} // namespace

std::string ServerCrypto::RandomToken(std::size_t bytes) {
    auto random = Engine::Io::Crypto::RandomBytes(bytes);
    std::string text = Engine::Io::Base64Encode(random);
    for (char& c : text) {
        if (c == '+')
            c = '-';
        else if (c == '/')
            c = '_';
    }
    while (!text.empty() && text.back() == '=') text.pop_back();
    return text;
}

std::string ServerCrypto::Sha256Hex(std::string_view data) { return Digest(EVP_sha256(), data.data(), data.size()); }

std::string ServerCrypto::Md5Hex(std::span<const std::uint8_t> data) {
    return Digest(EVP_md5(), data.data(), data.size());
}

std::string ServerCrypto::HmacSha256Hex(std::string_view key, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(data.data()), data.size(), out, &length))
        throw std::runtime_error("hmac failed");
    return Hex(out, length);
}

bool ServerCrypto::ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string ServerCrypto::EncryptFingerprint(std::string_view text, std::string_view key) {
    if (key.size() != 32) throw std::runtime_error("fingerprint key must be 32 bytes");
    auto iv = Engine::Io::Crypto::RandomBytes(16);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::vector<std::uint8_t> out(16 + text.size() + 16);
    std::copy(iv.begin(), iv.end(), out.begin());
    int written = 0;
    int tail = 0;
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cfb128(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                           iv.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data() + 16, &written, reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + 16 + written, &tail) != 1)
        throw std::runtime_error("fingerprint cipher failed");
    out.resize(16 + static_cast<std::size_t>(written + tail));
    return Engine::Io::Base64Encode(out);
}

std::string ServerCrypto::AppFingerprintKey() {
    return EncryptUtil::DecryptString(Core::Settings::Get("fingerprint_key_enciphered"),
                                      Core::Settings::Get("credentials_passphrase"));
}

} // namespace Quor::Server
