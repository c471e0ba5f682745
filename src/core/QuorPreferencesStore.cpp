/*
 * Keeps typed preference values in a map, beside a second map with the state of the last
 * successful save. Setters and deletions change memory alone; Save() hands the whole map to
 * Persist(), which the file store overrides to write JSON. The file is read once, while the file
 * store is constructed, and damaged content is set aside at that point. Preferences shares one
 * store across the process and opens the file store lazily. Each store locks its own maps, and a
 * separate mutex guards the shared pointer.
 */
#include "core/QuorPreferencesStore.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"

namespace Quor::Core {

// The copy into _values must happen before the move. It does because _values is declared before
// _saved, and members are initialized in declaration order.
MemoryPreferencesStore::MemoryPreferencesStore(Values saved) : _values(saved), _saved(std::move(saved)) {}

bool MemoryPreferencesStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _values.contains(key);
}

namespace {
// Takes no lock, so the caller must hold _mutex. The type must match exactly and nothing is
// converted: a key set with SetInt(1) gives nullopt from GetFloat().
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

// Replaces whatever the key held, including its type: after this, GetString() on a key that held
// text gives nullopt.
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

// Leaves _saved alone, so DropUnsaved() can still bring the values back until a save succeeds.
void MemoryPreferencesStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
}

bool MemoryPreferencesStore::Save() {
    std::lock_guard lock(_mutex);
    // Runs with _mutex held, so other threads wait while a file is written, and an override must
    // not call the locking methods, since std::mutex is not recursive. _saved moves on only after
    // success.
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
    // Starting from an object makes an empty store encode as {} and not as null, which Load()
    // would treat as a damaged file.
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

std::filesystem::path FilePreferencesStore::AsideName(const std::filesystem::path& path) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The stamp takes 15 characters and a terminator, so 32 bytes are enough.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return Engine::Io::FreeNameBeside(path, std::string(".unreadable-") + stamp);
}

namespace {

// Moves (or copies) a damaged file aside and says so; nothing when that fails, or when what is
// in the file's place is not a regular file (a save cannot replace a folder either).
std::optional<std::filesystem::path> KeepPreferencesAside(const std::filesystem::path& path, bool move) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const std::filesystem::path aside = FilePreferencesStore::AsideName(path);
    ec = Engine::Io::KeepAside(path, aside, !move);
    if (ec) {
        std::fprintf(stderr, "preferences: %s is damaged and could not be kept aside (%s)\n", path.c_str(),
                     ec.message().c_str());
        return std::nullopt;
    }
    std::fprintf(stderr, "preferences: %s %s; kept as %s\n", path.c_str(),
                 move ? "could not be read, starting empty" : "holds entries that were not understood", aside.c_str());
    return aside;
}

// True for empty text too. The unsigned char parameter matters because std::isspace is undefined
// for negative char values, which UTF-8 bytes can be.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

MemoryPreferencesStore::Values FilePreferencesStore::Load(const std::filesystem::path& path,
                                                          std::optional<std::filesystem::path>* keptAside) {
    Values values;
    std::optional<std::string> text;
    bool unreadable = false;
    try {
        text = Engine::Io::ReadFileText(path);
    } catch (const std::exception&) {
        unreadable = true;
    }
    auto keep = [&](bool move) {
        auto aside = KeepPreferencesAside(path, move);
        if (keptAside) *keptAside = std::move(aside);
    };
    if (unreadable) {
        keep(true);
        return values;
    }
    if (!text || Blank(*text)) return values;
    // With exceptions off, a syntax error yields a discarded value, for which is_object() is
    // false. Broken text and valid JSON of another shape, such as [1, 2], therefore take the same
    // branch.
    auto root = nlohmann::json::parse(*text, nullptr, false);
    if (!root.is_object()) {
        keep(true);
        return values;
    }
    bool skipped = false;
    for (const auto& [key, entry] : root.items()) {
        // Keys are unique within the parsed object, so each understood entry grows the map by one.
        // An unchanged size after the branches means that none of them stored the entry.
        const std::size_t before = values.size();
        if (!entry.is_object() || entry.size() != 1) {
            skipped = true;
            continue;
        }
        auto first = entry.begin();
        const std::string type = first.key();
        const auto& value = first.value();
        if (type == "int" && value.is_number_integer()) {
            auto i = value.get<std::int64_t>();
            // 3000000000 is a valid JSON integer but does not fit 32 bits; it is left out and
            // counted as skipped, not truncated.
            if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
                values[key] = static_cast<std::int32_t>(i);
        } else if (type == "float" && value.is_number()) {
            // Whole numbers are accepted as well, so {"float": 1} loads as 1.0f.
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
        if (values.size() == before) skipped = true;
    }
    // Copies, so the original stays in place while the understood entries are used. The next save
    // writes without the skipped ones.
    if (skipped) keep(false);
    return values;
}

// Delegates so that one Load() call supplies both the base class values and the kept path. The
// path argument is copied, not moved, because the lambda reads it by reference and the order in
// which arguments are evaluated is unspecified.
FilePreferencesStore::FilePreferencesStore(std::filesystem::path path)
    : FilePreferencesStore(path, [&] {
          Loaded loaded;
          loaded.first = Load(path, &loaded.second);
          return loaded;
      }()) {}

FilePreferencesStore::FilePreferencesStore(std::filesystem::path path, Loaded loaded)
    : MemoryPreferencesStore(std::move(loaded.first)), _path(std::move(path)), _keptAside(std::move(loaded.second)) {}

bool FilePreferencesStore::Persist(const Values& values) {
    Engine::Io::WriteOptions options;
    options.mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    return static_cast<bool>(Engine::Io::AtomicWriteFile(_path, Encode(values), options));
}

namespace {
std::mutex gStoreMutex;
std::shared_ptr<IPreferencesStore> gStore;
} // namespace

// Opening under the mutex keeps two threads from each loading a store. The caller gets shared
// ownership, so a store in use outlives a later SetStore() or Reset().
std::shared_ptr<IPreferencesStore> Preferences::Store() {
    std::lock_guard lock(gStoreMutex);
    if (!gStore) gStore = std::make_shared<FilePreferencesStore>(DefaultDataRoot() / FileName);
    return gStore;
}

// A null store acts like Reset(): the next Store() call opens the default file store.
void Preferences::SetStore(std::shared_ptr<IPreferencesStore> store) {
    std::lock_guard lock(gStoreMutex);
    gStore = std::move(store);
}

void Preferences::SetDataRoot(const std::filesystem::path& root) {
    SetStore(std::make_shared<FilePreferencesStore>(root / FileName));
}

std::filesystem::path Preferences::DefaultDataRoot() {
    // A variable that is set but empty counts as unset. With neither variable usable, the data
    // goes under the current working directory.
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
