#pragma once
// SealedJsonPrefs: a JSON record entry kept sealed by the device's secret store (credentials: the
// linked Twitter account). Older installs kept such a record as plain JSON or enciphered with the
// built-in credentials passphrase; either is read once and rewritten sealed at once. A stored text
// that does not open or parse fails the read (PrefsReadError) and stays stored.

#include "core/PrefsBase.h"
#include "engine/device/ISecretStore.h"

#include <memory>
#include <string>

namespace Quor::Core {

class SealedPrefsStore {
public:
    // The installed store, else the key file "keystore/credentials.key" of the private files root
    // (as it is at the call).
    static std::shared_ptr<Engine::Device::ISecretStore> Current();
    static void Install(std::shared_ptr<Engine::Device::ISecretStore> store);

    // The plain JSON text of a stored value of `key` in any of its forms; `legacy` is set when it
    // was not sealed. Raises on a text that does not open.
    static std::string Unseal(const std::string& stored, const std::string& key, bool& legacy);
};

template <class T>
class SealedJsonPrefs : public PrefsBase<T> {
public:
    using PrefsBase<T>::PrefsBase;

protected:
    T GetValueWhenHasKey(IPreferencesStore& store) const override {
        const std::string stored = store.GetString(this->_internalKey).value_or("");
        if (stored.empty()) return this->_defaultValue;
        T value;
        bool legacy = false;
        try {
            value =
                nlohmann::json::parse(SealedPrefsStore::Unseal(stored, this->_internalKey, legacy)).template get<T>();
        } catch (const std::exception& e) {
            throw PrefsReadError("stored record of " + this->_internalKey + " does not open: " + e.what());
        }
        if (legacy) {
            store.SetString(this->_internalKey, Seal(value));
            store.Save();
        }
        return value;
    }
    void WriteValue(IPreferencesStore& store, const T& value) override {
        store.SetString(this->_internalKey, Seal(value));
    }

private:
    std::string Seal(const T& value) const {
        return SealedPrefsStore::Current()->Seal(nlohmann::json(value).dump(), this->_internalKey);
    }
};

} // namespace Quor::Core
