#include "core/EncryptUtil.h"

#include "engine/io/Base64.h"
#include "engine/io/Crypto.h"

namespace Quor {

namespace Crypto = Engine::Io::Crypto;

std::string EncryptUtil::EncryptString(std::string_view message, std::string_view passphrase) {
    const auto key = Crypto::Md5(passphrase);
    return Engine::Io::Base64Encode(Crypto::TripleDesEcbEncrypt(key, Crypto::AsBytes(message)));
}

std::string EncryptUtil::DecryptString(std::string_view message, std::string_view passphrase) {
    const auto key = Crypto::Md5(passphrase);
    auto cipher = Engine::Io::Base64Decode(message);
    if (!cipher) return "";
    const auto plain = Crypto::TripleDesEcbDecrypt(key, *cipher);
    return std::string(plain.begin(), plain.end());
}

std::optional<std::string> EncryptUtil::DecryptAES(std::span<const std::uint8_t> cipher,
                                                   std::span<const std::uint8_t> iv, std::string_view key) {
    const auto plain = Crypto::Aes256Cfb128Decrypt(Crypto::AsBytes(key), iv, cipher);
    std::string_view text(reinterpret_cast<const char*>(plain.data()), plain.size());
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (text.empty()) return std::nullopt;
    return std::string(text.substr(0, text.find_first_of("\r\n")));
}

std::string FingerPrintExtractor::GetFingerPrint(std::string_view data, std::string_view sk) {
    try {
        auto bytes = Engine::Io::Base64Decode(data);
        if (!bytes || bytes->size() < 16) return "";
        std::span<const std::uint8_t> all(*bytes);
        auto line = EncryptUtil::DecryptAES(all.subspan(16), all.first(16), sk);
        if (!line) return "";
        constexpr std::string_view blanks = " \t\r\n\f\v";
        const auto first = line->find_first_not_of(blanks);
        if (first == std::string::npos) return "";
        const auto last = line->find_last_not_of(blanks);
        return line->substr(first, last - first + 1);
    } catch (const std::exception&) {
        return "";
    }
}

} // namespace Quor
