#pragma once
// Engine::Device::SecretServiceStore: the sealed store (ISecretStore.h) whose key the desktop's
// Secret Service keeps (through libsecret), one key per key-file path, so two data folders keep two
// keys. When no Secret Service answers, the key file serves as FileSecretStore keeps it; a folder
// whose key is already in its file goes on with that key. Texts sealed under either key open. The
// service is asked once per store, at its first use.
//
// IKeyring is the store's view of the Secret Service; LibsecretKeyring the real one.

#include "engine/device/ISecretStore.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Device {

// No Secret Service answered (no session bus, no service, a locked keyring that cannot be opened).
class KeyringUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IKeyring {
public:
    virtual ~IKeyring() = default;
    // The secret kept under the name, or nullopt when there is none. Raises KeyringUnavailable.
    virtual std::optional<std::string> Lookup(const std::string& name) = 0;
    // Raises KeyringUnavailable.
    virtual void Store(const std::string& name, const std::string& label, const std::string& secret) = 0;
};

class LibsecretKeyring final : public IKeyring {
public:
    std::optional<std::string> Lookup(const std::string& name) override;
    void Store(const std::string& name, const std::string& label, const std::string& secret) override;
};

class SecretServiceStore final : public ISecretStore {
public:
    static constexpr std::size_t KeySize = FileSecretStore::KeySize;

    explicit SecretServiceStore(std::filesystem::path fallbackKeyFile,
                                std::shared_ptr<IKeyring> keyring = std::make_shared<LibsecretKeyring>())
        : _file(std::move(fallbackKeyFile)), _keyring(std::move(keyring)) {}

    std::string Seal(std::string_view plain, std::string_view context) override;
    std::string Open(std::string_view sealed, std::string_view context) override;

    // Whether the key is kept by the Secret Service (false until it is made or found).
    bool keptByKeyring() const;
    const std::filesystem::path& fallbackKeyFile() const { return _file.keyFile(); }

private:
    // The service's key, when it answers and the folder has no key file; asked once.
    std::optional<std::vector<std::uint8_t>> ServiceKey(bool create);
    bool HasKeyFile() const;

    FileSecretStore _file;
    std::shared_ptr<IKeyring> _keyring;
    mutable std::mutex _mutex;
    bool _asked = false;
    bool _useFile = false;
    std::optional<std::vector<std::uint8_t>> _key;
};

} // namespace Engine::Device
