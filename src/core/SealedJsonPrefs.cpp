#include "core/SealedJsonPrefs.h"

#include "core/DataHandler.h"
#include "core/EncryptUtil.h"
#include "core/ProcessState.h"
#include "core/Settings.h"
#include "engine/device/SecretServiceStore.h"
#include "engine/io/Files.h"

#include <mutex>

namespace Quor::Core {

namespace {

struct State {
    std::mutex mutex;
    std::shared_ptr<Engine::Device::ISecretStore> installed;
};

State& Shared() {
    static State state;
    [[maybe_unused]] static const bool reset = ProcessState::AddReset([] {
        std::lock_guard lock(state.mutex);
        state.installed.reset();
    });
    return state;
}

} // namespace

std::shared_ptr<Engine::Device::ISecretStore> SealedPrefsStore::Current() {
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        if (state.installed) return state.installed;
    }
    // The desktop's Secret Service keeps the key; the key file when none answers. A store per use,
    // so a key file removed or made by another process is seen at once.
    return std::make_shared<Engine::Device::SecretServiceStore>(
        Engine::Io::SafeJoin(tools::DataHandler::secureDataPath(), {"keystore", "credentials.key"}));
}

void SealedPrefsStore::Install(std::shared_ptr<Engine::Device::ISecretStore> store) {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    state.installed = std::move(store);
}

std::string SealedPrefsStore::Unseal(const std::string& stored, const std::string& key, bool& legacy) {
    legacy = !Engine::Device::ISecretStore::IsSealed(stored);
    if (!legacy) return Current()->Open(stored, key);
    if (stored.starts_with("{")) return stored;
    return EncryptUtil::DecryptString(stored, Settings::Get("credentials_passphrase"));
}

} // namespace Quor::Core
