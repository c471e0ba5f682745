/*
 * Seals and opens texts under a key kept by the desktop's keyring, or under the key file when the
 * keyring cannot serve. Seal and Open both go through ServiceKey, which remembers its choice: _key
 * or _useFile may be set, never both, and nullopt sends the caller to the file. Only Seal lets a
 * key be made, so opening a text never puts a new one into the keyring.
 */
#include "engine/device/SecretServiceStore.h"

#include <libsecret/secret.h>

#include "engine/device/SealedText.h"
#include "engine/io/Base64.h"
#include "engine/io/Crypto.h"

namespace Engine::Device {

namespace {

constexpr const char* Label = "Quor credentials key";

const SecretSchema* Schema() {
    // The entry after key_file stays zeroed, and its null name ends the attribute list. Lookup and
    // Store must pass the same attribute name. The schema is static because callers keep only a
    // pointer to it.
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "org.quor.CredentialsKey";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0].name = "key_file";
        s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return s;
    }();
    return &schema;
}

// The service's message only: it never holds the secret.
[[noreturn]] void Unavailable(GError* error) {
    // The message is copied out before the error that owns it is freed.
    const std::string message = error && error->message ? error->message : "no answer";
    if (error) g_error_free(error);
    throw KeyringUnavailable("the Secret Service does not answer: " + message);
}

} // namespace

std::optional<std::string> LibsecretKeyring::Lookup(const std::string& name) {
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "key_file", name.c_str(), nullptr);
    if (error) Unavailable(error);
    if (!secret) return std::nullopt;
    std::string out(secret);
    secret_password_free(secret); // wipes it
    return out;
}

void LibsecretKeyring::Store(const std::string& name, const std::string& label, const std::string& secret) {
    GError* error = nullptr;
    const gboolean stored =
        secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr, &error,
                                   "key_file", name.c_str(), nullptr);
    if (error || !stored) Unavailable(error);
}

bool SecretServiceStore::HasKeyFile() const {
    std::error_code ec;
    // With the error_code overload a check that fails reads as "no file" instead of raising.
    return std::filesystem::exists(_file.keyFile(), ec);
}

std::optional<std::vector<std::uint8_t>> SecretServiceStore::ServiceKey(bool create) {
    // Held through the keyring calls as well, so two threads sealing at once cannot each make a
    // key.
    std::lock_guard lock(_mutex);
    if (_key || _useFile) return _key;
    const std::string name = _file.keyFile().string();
    try {
        if (!_asked) {
            _asked = true;
            // Texts of this folder are already sealed under its file's key.
            if (HasKeyFile()) {
                _useFile = true;
                return std::nullopt;
            }
            if (auto kept = _keyring->Lookup(name)) {
                auto key = Io::Base64Decode(*kept);
                if (!key || key->size() != KeySize) throw SecretStoreError("the Secret Service's key is damaged");
                _key = std::move(*key);
                return _key;
            }
        }
        // An Open that found no key leaves both _key and _useFile unset, so a later Seal arrives
        // here without a second lookup.
        if (create) {
            auto key = Io::Crypto::RandomBytes(KeySize);
            // Stored before it is remembered: if the keyring raises, _key stays empty and no text
            // is sealed under a key that nobody keeps.
            _keyring->Store(name, Label, Io::Base64Encode(key));
            _key = std::move(key);
        }
    } catch (const KeyringUnavailable&) {
        _useFile = true;
    }
    return _key;
}

bool SecretServiceStore::keptByKeyring() const {
    std::lock_guard lock(_mutex);
    return _key.has_value();
}

std::string SecretServiceStore::Seal(std::string_view plain, std::string_view context) {
    if (auto key = ServiceKey(true)) return SealedText::Seal(*key, plain, context);
    return _file.Seal(plain, context);
}

std::string SecretServiceStore::Open(std::string_view sealed, std::string_view context) {
    // Malformed text is refused before the keyring is asked for anything.
    SealedText::CheckForm(sealed);
    const auto key = ServiceKey(false);
    if (!key) {
        if (!HasKeyFile())
            throw SecretStoreError("neither the Secret Service nor the key file " + _file.keyFile().string() +
                                   " holds the key");
        return _file.Open(sealed, context);
    }
    try {
        return SealedText::Open(*key, sealed, context);
    } catch (const SecretStoreError&) {
        // Sealed while the service did not answer: under the file's key.
        if (!HasKeyFile()) throw;
        return _file.Open(sealed, context);
    }
}

} // namespace Engine::Device
