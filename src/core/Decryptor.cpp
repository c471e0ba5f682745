#include "core/Decryptor.h"

#include "core/Settings.h"
#include "engine/io/Base64.h"
#include "engine/io/Crypto.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/ThreadPool.h"

#include <nlohmann/json.hpp>
#include <memory>
#include <stdexcept>

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::vector<std::uint8_t> DecodeBase64Member(const nlohmann::json& json, const char* name)
{
    if (!json.contains(name) || !json[name].is_string()) {
        throw std::runtime_error(std::string("material file has no \"") + name + "\" text");
    }
    auto bytes = Engine::Io::Base64Decode(json[name].get<std::string>());
    if (!bytes) throw std::runtime_error(std::string("material file member \"") + name + "\" is not Base64");
    return std::move(*bytes);
}

} // namespace

std::vector<std::uint8_t> Decryptor::Key()
{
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

std::vector<std::uint8_t> Decryptor::Decrypt(std::span<const std::uint8_t> encryptedData)
{
    const auto json = nlohmann::json::parse(encryptedData.begin(), encryptedData.end());
    if (!json.is_object()) throw std::runtime_error("material file is not a JSON object");
    const auto iv = DecodeBase64Member(json, "iv");
    const auto ct = DecodeBase64Member(json, "ct");
    return Engine::Io::Crypto::Aes128CbcDecrypt(Key(), iv, ct);
}

void Decryptor::DecryptOnWorkerThread(std::vector<std::uint8_t> encryptedData,
                                      std::function<void(std::vector<std::uint8_t>)> onCompleted)
{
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
