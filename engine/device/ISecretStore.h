#pragma once
// Engine::Device::ISecretStore: protected storage for credentials kept on the device (the linked
// Twitter account's access token and secret). A sealed text is "sealed:v1:" followed by the
// Base64 of a random 12-byte nonce, the AES-256-GCM cipher text and its 16-byte tag; the entry's
// name is authenticated with it, so a sealed value copied to another entry does not open.
//
// FileSecretStore keeps its random 256-bit key in a file only the owner may read or write (0600,
// in a 0700 folder), made on the first Seal. Opening never makes a key: without the key file a
// sealed text cannot be opened, and the error says so (the value stays where it is). Nothing here
// logs a key or a plain text. Any thread; one store may be used from several.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Device {

// A sealed text that does not open: not sealed, a missing or damaged key, or altered text.
class SecretStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ISecretStore {
public:
    static constexpr std::string_view SealedPrefix = "sealed:v1:";

    virtual ~ISecretStore() = default;
    // Raises SecretStoreError when the key cannot be made or read.
    virtual std::string Seal(std::string_view plain, std::string_view context) = 0;
    // Raises SecretStoreError (its text names no secret).
    virtual std::string Open(std::string_view sealed, std::string_view context) = 0;

    // Whether the text has the sealed form (says nothing of whether it opens).
    static bool IsSealed(std::string_view text) { return text.starts_with(SealedPrefix); }
};

class FileSecretStore final : public ISecretStore {
public:
    static constexpr std::size_t KeySize = 32;

    explicit FileSecretStore(std::filesystem::path keyFile) : _keyFile(std::move(keyFile)) {}

    std::string Seal(std::string_view plain, std::string_view context) override;
    std::string Open(std::string_view sealed, std::string_view context) override;

    const std::filesystem::path& keyFile() const { return _keyFile; }

private:
    // The key from the file (made first when `create`); nullopt when it is missing.
    std::optional<std::vector<std::uint8_t>> Key(bool create);

    std::filesystem::path _keyFile;
    std::mutex _mutex;
    std::optional<std::vector<std::uint8_t>> _key;
};

} // namespace Engine::Device
