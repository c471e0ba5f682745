/*
 * Accepts a server certificate only if its SHA-1 thumbprint equals one of the configured,
 * decrypted fingerprints. Prepare has to run first so that the later check uses the functions
 * taken there; without them the calls go to NetConfig.
 */
#include "api/net/FingerPrintCheckHandler.h"

#include <openssl/evp.h>

#include "api/net/NetConfig.h"

namespace Quor::Net::Http {

std::string FingerPrintCheckHandler::Thumbprint(std::span<const std::uint8_t> der) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(der.data(), der.size(), digest, &size, EVP_sha1(), nullptr) != 1)
        throw std::runtime_error("SHA-1 digest failed");
    static const char hex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(size * 2);
    // Two upper-case digits per byte, high half first and no separators: 0x0A becomes "0A". A
    // decrypted entry must have exactly this form to match.
    for (unsigned int i = 0; i < size; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

void FingerPrintCheckHandler::Prepare() {
    const NetConfig::Hooks& hooks = NetConfig::hooks();
    _fingerPrints = hooks.fingerPrints.function();
    _decrypt = hooks.decryptFingerPrint.function();
}

std::vector<std::string> FingerPrintCheckHandler::FingerPrints() const {
    return _fingerPrints ? _fingerPrints() : NetConfig::FingerPrints();
}

std::string FingerPrintCheckHandler::Decrypt(const std::string& entry) const {
    return _decrypt ? _decrypt(entry) : NetConfig::DecryptFingerPrint(entry);
}

std::string FingerPrintCheckHandler::connectionPoolKey() const {
    auto fingerPrints = FingerPrints();
    if (fingerPrints.empty()) return {};
    std::string key = "fingerprints";
    // The length prefix keeps different lists from giving the same key: "ab" and "c" give
    // "fingerprints;2:ab;1:c".
    for (const auto& entry : fingerPrints) key += ";" + std::to_string(entry.size()) + ":" + entry;
    return key;
}

bool FingerPrintCheckHandler::ValidateCertificate(std::span<const std::uint8_t> certificateData) {
    // Clears the reason left by an earlier check, so an accepted certificate leaves none.
    _exception.reset();
    auto reject = [&] {
        _exception = std::make_shared<CertificateCheckFailedException>(
            std::vector<std::uint8_t>(certificateData.begin(), certificateData.end()));
        return false;
    };
    auto fingerPrints = FingerPrints();
    // With nothing to compare against, the certificate is rejected.
    if (fingerPrints.empty()) return reject();
    std::string thumbprint = Thumbprint(certificateData);
    for (const auto& entry : fingerPrints)
        if (Decrypt(entry) == thumbprint) return true;
    return reject();
}

} // namespace Quor::Net::Http
