#include "engine/io/Crypto.h"

#include <algorithm>
#include <memory>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace Engine::Io::Crypto {

namespace {

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

std::string LastError(const char* what) {
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return what;
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return std::string(what) + ": " + text;
}

void CheckSize(std::span<const std::uint8_t> value, std::size_t expected, const char* what) {
    if (value.size() != expected) {
        throw CryptoError(std::string(what) + " must be " + std::to_string(expected) + " bytes, got " +
                          std::to_string(value.size()));
    }
}

Bytes Run(const EVP_CIPHER* cipher, bool encrypt, bool padding, std::span<const std::uint8_t> key,
          std::span<const std::uint8_t> iv, std::span<const std::uint8_t> input) {
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw CryptoError(LastError("cannot create cipher context"));
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.empty() ? nullptr : iv.data(), encrypt ? 1 : 0) !=
        1) {
        throw CryptoError(LastError("cannot set up cipher"));
    }
    EVP_CIPHER_CTX_set_padding(ctx.get(), padding ? 1 : 0);
    Bytes out(input.size() + static_cast<std::size_t>(EVP_CIPHER_CTX_block_size(ctx.get())) + 16);
    int written = 0;
    std::size_t done = 0;
    // EVP_CipherUpdate takes an int length; feed large inputs in slices.
    constexpr std::size_t slice = 1 << 30;
    for (std::size_t offset = 0; offset < input.size(); offset += slice) {
        const std::size_t n = std::min(slice, input.size() - offset);
        if (EVP_CipherUpdate(ctx.get(), out.data() + done, &written, input.data() + offset, static_cast<int>(n)) != 1) {
            throw CryptoError(LastError("cipher update failed"));
        }
        done += static_cast<std::size_t>(written);
    }
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + done, &written) != 1) {
        throw CryptoError(LastError(encrypt ? "cipher final failed" : "bad decrypt (wrong key or padding)"));
    }
    done += static_cast<std::size_t>(written);
    out.resize(done);
    return out;
}

} // namespace

Bytes Md5(std::span<const std::uint8_t> data) {
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
        throw CryptoError(LastError("MD5 failed"));
    }
    digest.resize(length);
    return digest;
}

Bytes Md5(std::string_view text) { return Md5(AsBytes(text)); }

Bytes TripleDesEcbEncrypt(std::span<const std::uint8_t> key16, std::span<const std::uint8_t> plain) {
    CheckSize(key16, 16, "TripleDES key");
    return Run(EVP_des_ede_ecb(), true, true, key16, {}, plain);
}

Bytes TripleDesEcbDecrypt(std::span<const std::uint8_t> key16, std::span<const std::uint8_t> cipher) {
    CheckSize(key16, 16, "TripleDES key");
    return Run(EVP_des_ede_ecb(), false, true, key16, {}, cipher);
}

Bytes Aes256Cfb128Decrypt(std::span<const std::uint8_t> key32, std::span<const std::uint8_t> iv16,
                          std::span<const std::uint8_t> cipher) {
    CheckSize(key32, 32, "AES-256 key");
    CheckSize(iv16, 16, "AES IV");
    return Run(EVP_aes_256_cfb128(), false, false, key32, iv16, cipher);
}

Bytes Aes128CbcDecrypt(std::span<const std::uint8_t> key16, std::span<const std::uint8_t> iv16,
                       std::span<const std::uint8_t> cipher) {
    CheckSize(key16, 16, "AES-128 key");
    CheckSize(iv16, 16, "AES IV");
    return Run(EVP_aes_128_cbc(), false, true, key16, iv16, cipher);
}

namespace {

constexpr std::size_t GcmTagSize = 16;

Bytes RunGcm(bool encrypt, std::span<const std::uint8_t> key32, std::span<const std::uint8_t> nonce12,
             std::span<const std::uint8_t> input, std::span<const std::uint8_t> aad) {
    CheckSize(key32, 32, "AES-256 key");
    CheckSize(nonce12, 12, "AES-GCM nonce");
    if (!encrypt && input.size() < GcmTagSize) throw CryptoError("AES-GCM text is shorter than its tag");
    // Records of a few kilobytes: one update is enough, so the int lengths cannot overflow.
    if (input.size() > (1u << 30) || aad.size() > (1u << 30)) throw CryptoError("AES-GCM input too large");
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw CryptoError(LastError("cannot create cipher context"));
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key32.data(), nonce12.data(), encrypt ? 1 : 0) != 1)
        throw CryptoError(LastError("cannot set up cipher"));
    const std::size_t body = encrypt ? input.size() : input.size() - GcmTagSize;
    int written = 0;
    if (!aad.empty() && EVP_CipherUpdate(ctx.get(), nullptr, &written, aad.data(), static_cast<int>(aad.size())) != 1)
        throw CryptoError(LastError("cipher update failed"));
    Bytes out(body + (encrypt ? GcmTagSize : 0));
    if (body > 0 && EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(body)) != 1)
        throw CryptoError(LastError("cipher update failed"));
    if (!encrypt) {
        Bytes tag(input.end() - GcmTagSize, input.end());
        if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, GcmTagSize, tag.data()) != 1)
            throw CryptoError(LastError("cannot set the tag"));
    }
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + body, &written) != 1) {
        ERR_clear_error();
        throw CryptoError(encrypt ? "cipher final failed" : "AES-GCM tag mismatch (wrong key or altered text)");
    }
    if (encrypt && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, GcmTagSize, out.data() + body) != 1)
        throw CryptoError(LastError("cannot read the tag"));
    return out;
}

} // namespace

Bytes Aes256GcmEncrypt(std::span<const std::uint8_t> key32, std::span<const std::uint8_t> nonce12,
                       std::span<const std::uint8_t> plain, std::span<const std::uint8_t> aad) {
    return RunGcm(true, key32, nonce12, plain, aad);
}

Bytes Aes256GcmDecrypt(std::span<const std::uint8_t> key32, std::span<const std::uint8_t> nonce12,
                       std::span<const std::uint8_t> cipherAndTag, std::span<const std::uint8_t> aad) {
    return RunGcm(false, key32, nonce12, cipherAndTag, aad);
}

Bytes RandomBytes(std::size_t count) {
    Bytes out(count);
    constexpr std::size_t slice = 1 << 30;
    for (std::size_t offset = 0; offset < count; offset += slice) {
        const std::size_t n = std::min(slice, count - offset);
        if (RAND_bytes(out.data() + offset, static_cast<int>(n)) != 1) {
            throw CryptoError(LastError("random source failed"));
        }
    }
    return out;
}

void ReleaseThreadState() { OPENSSL_thread_stop(); }

} // namespace Engine::Io::Crypto
