#include "core/Decryptor.h"

#include "core/Settings.h"
#include "engine/io/Base64.h"
#include "engine/io/Crypto.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/ThreadPool.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct PlainMembers {
    std::string_view iv, ct;
};

// The files are one flat object of string members; read that shape directly and leave anything
// else (escapes, other value types, odd layout) to the full JSON parser. Parsing 100 KB of Base64
// through the general parser cost more than the cipher itself.
std::optional<PlainMembers> ReadPlainMembers(std::string_view text) {
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    };
    auto readString = [&]() -> std::optional<std::string_view> {
        if (i >= text.size() || text[i] != '"') return std::nullopt;
        const std::size_t start = ++i;
        while (i < text.size() && text[i] != '"') {
            if (text[i] == '\\' || static_cast<unsigned char>(text[i]) < 0x20) return std::nullopt;
            ++i;
        }
        if (i >= text.size()) return std::nullopt;
        return text.substr(start, i++ - start);
    };
    PlainMembers members;
    bool haveIv = false, haveCt = false;
    skipSpace();
    if (i >= text.size() || text[i++] != '{') return std::nullopt;
    for (;;) {
        skipSpace();
        auto key = readString();
        if (!key) return std::nullopt;
        skipSpace();
        if (i >= text.size() || text[i++] != ':') return std::nullopt;
        skipSpace();
        auto value = readString();
        if (!value) return std::nullopt;
        if (*key == "iv") {
            if (haveIv) return std::nullopt;
            members.iv = *value;
            haveIv = true;
        } else if (*key == "ct") {
            if (haveCt) return std::nullopt;
            members.ct = *value;
            haveCt = true;
        }
        skipSpace();
        if (i >= text.size()) return std::nullopt;
        if (text[i] == ',') {
            ++i;
            continue;
        }
        if (text[i++] != '}') return std::nullopt;
        break;
    }
    skipSpace();
    if (i != text.size() || !haveIv || !haveCt) return std::nullopt;
    return members;
}

std::vector<std::uint8_t> DecodeBase64Text(std::string_view text, const char* name) {
    auto bytes = Engine::Io::Base64Decode(text);
    if (!bytes) throw std::runtime_error(std::string("material file member \"") + name + "\" is not Base64");
    return std::move(*bytes);
}

std::vector<std::uint8_t> DecodeBase64Member(const nlohmann::json& json, const char* name) {
    if (!json.contains(name) || !json[name].is_string()) {
        throw std::runtime_error(std::string("material file has no \"") + name + "\" text");
    }
    return DecodeBase64Text(json[name].get_ref<const std::string&>(), name);
}

} // namespace

std::vector<std::uint8_t> Decryptor::Key() {
    const std::string hex = Quor::Core::Settings::Get("material_file_key");
    if (hex.size() != 32) throw std::runtime_error("setting material_file_key must be 32 hexadecimal digits");
    std::vector<std::uint8_t> key;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) throw std::runtime_error("setting material_file_key must be 32 hexadecimal digits");
        key.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return key;
}

std::vector<std::uint8_t> Decryptor::Decrypt(std::span<const std::uint8_t> encryptedData) {
    const char* text = reinterpret_cast<const char*>(encryptedData.data());
    if (auto members = ReadPlainMembers(std::string_view(text, encryptedData.size()))) {
        return Engine::Io::Crypto::Aes128CbcDecrypt(Key(), DecodeBase64Text(members->iv, "iv"),
                                                    DecodeBase64Text(members->ct, "ct"));
    }
    const auto json = nlohmann::json::parse(text, text + encryptedData.size());
    if (!json.is_object()) throw std::runtime_error("material file is not a JSON object");
    const auto iv = DecodeBase64Member(json, "iv");
    const auto ct = DecodeBase64Member(json, "ct");
    return Engine::Io::Crypto::Aes128CbcDecrypt(Key(), iv, ct);
}

void Decryptor::DecryptOnWorkerThread(std::vector<std::uint8_t> encryptedData,
                                      std::function<void(std::vector<std::uint8_t>)> onCompleted) {
    Engine::ThreadPool::Shared().Post([data = std::move(encryptedData), onCompleted = std::move(onCompleted)] {
        auto result = std::make_shared<std::vector<std::uint8_t>>();
        try {
            *result = Decrypt(data);
        } catch (const std::exception&) {
            result->clear();
        }
        Engine::Io::Crypto::ReleaseThreadState();
        Engine::MainThread::Post([onCompleted, result] {
            if (onCompleted) onCompleted(std::move(*result));
        });
    });
}
