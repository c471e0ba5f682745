#include "core/QuorPreferencesStore.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"

namespace Quor::Core {

MemoryPreferencesStore::MemoryPreferencesStore(Values saved) : _values(saved), _saved(std::move(saved)) {}

bool MemoryPreferencesStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _values.contains(key);
}

namespace {
template <class T>
std::optional<T> Get(const MemoryPreferencesStore::Values& values, const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return std::nullopt;
}
} // namespace

std::optional<std::int32_t> MemoryPreferencesStore::GetInt(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return Get<std::int32_t>(_values, key);
}

std::optional<float> MemoryPreferencesStore::GetFloat(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return Get<float>(_values, key);
}

std::optional<std::string> MemoryPreferencesStore::GetString(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return Get<std::string>(_values, key);
}

void MemoryPreferencesStore::SetInt(const std::string& key, std::int32_t value) {
    std::lock_guard lock(_mutex);
    _values[key] = value;
}

void MemoryPreferencesStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(_mutex);
    _values[key] = value;
}

void MemoryPreferencesStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    _values[key] = value;
}

void MemoryPreferencesStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    _values.erase(key);
}

void MemoryPreferencesStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
}

bool MemoryPreferencesStore::Save() {
    std::lock_guard lock(_mutex);
    if (!Persist(_values)) return false;
    _saved = _values;
    return true;
}

void MemoryPreferencesStore::DropUnsaved() {
    std::lock_guard lock(_mutex);
    _values = _saved;
}

MemoryPreferencesStore::Values MemoryPreferencesStore::Snapshot() const {
    std::lock_guard lock(_mutex);
    return _values;
}

bool MemoryPreferencesStore::Persist(const Values&) { return true; }

// File form: {"kQuor_X": {"int": 1}, "kQuor_Y": {"float": 0.5}, "kQuor_Z": {"string": "…"}}, so
// that the type of each value survives (JSON alone cannot tell 1 from 1.0f reliably). Non-finite
// floats, which JSON cannot hold, are written as the texts "nan", "inf" and "-inf".
std::string FilePreferencesStore::Encode(const Values& values) {
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            root[key] = {{"int", *i}};
        } else if (const auto* f = std::get_if<float>(&value)) {
            if (std::isfinite(*f))
                root[key] = {{"float", *f}};
            else
                root[key] = {{"float", std::isnan(*f) ? "nan" : (*f > 0 ? "inf" : "-inf")}};
        } else {
            root[key] = {{"string", std::get<std::string>(value)}};
        }
    }
    // Replace invalid UTF-8 rather than fail: a stored text must never make Save() throw.
    return root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

MemoryPreferencesStore::Values FilePreferencesStore::Load(const std::filesystem::path& path) {
    Values values;
    std::optional<std::string> text;
    try {
        text = Engine::Io::ReadFileText(path);
    } catch (const std::exception&) {
        // Something unreadable in the file's place: start empty, as with a missing file.
    }
    if (!text) return values;
    auto root = nlohmann::json::parse(*text, nullptr, false);
    if (!root.is_object()) return values;
    for (const auto& [key, entry] : root.items()) {
        if (!entry.is_object() || entry.size() != 1) continue;
        auto first = entry.begin();
        const std::string type = first.key();
        const auto& value = first.value();
        if (type == "int" && value.is_number_integer()) {
            auto i = value.get<std::int64_t>();
            if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
                values[key] = static_cast<std::int32_t>(i);
        } else if (type == "float" && value.is_number()) {
            values[key] = value.get<float>();
        } else if (type == "float" && value.is_string()) {
            auto s = value.get<std::string>();
            if (s == "nan")
                values[key] = std::numeric_limits<float>::quiet_NaN();
            else if (s == "inf" || s == "-inf")
                values[key] =
                    s == "inf" ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
        } else if (type == "string" && value.is_string()) {
            values[key] = value.get<std::string>();
        }
    }
    return values;
}

FilePreferencesStore::FilePreferencesStore(std::filesystem::path path)
    : MemoryPreferencesStore(Load(path)), _path(std::move(path)) {}

bool FilePreferencesStore::Persist(const Values& values) {
    Engine::Io::WriteOptions options;
    options.mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    return static_cast<bool>(Engine::Io::AtomicWriteFile(_path, Encode(values), options));
}

namespace {
std::mutex gStoreMutex;
std::shared_ptr<IPreferencesStore> gStore;
} // namespace

std::shared_ptr<IPreferencesStore> Preferences::Store() {
    std::lock_guard lock(gStoreMutex);
    if (!gStore) gStore = std::make_shared<FilePreferencesStore>(DefaultDataRoot() / FileName);
    return gStore;
}

void Preferences::SetStore(std::shared_ptr<IPreferencesStore> store) {
    std::lock_guard lock(gStoreMutex);
    gStore = std::move(store);
}

void Preferences::SetDataRoot(const std::filesystem::path& root) {
    SetStore(std::make_shared<FilePreferencesStore>(root / FileName));
}

std::filesystem::path Preferences::DefaultDataRoot() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "quor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "quor";
    return std::filesystem::current_path() / "quor-data";
}

void Preferences::Reset() {
    std::lock_guard lock(gStoreMutex);
    gStore.reset();
}

} // namespace Quor::Core
