#pragma once
// The key-value store behind every preference entry: per key a 32-bit integer, a 32-bit float or
// a string. The app's store is one JSON file ("preferences") under the persistent data root,
// rewritten atomically on Save(); tests use the in-memory store or inject their own.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace Quor::Core {

class IPreferencesStore {
public:
    virtual ~IPreferencesStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    // nullopt when the key is absent or holds a value of another type.
    virtual std::optional<std::int32_t> GetInt(const std::string& key) const = 0;
    virtual std::optional<float> GetFloat(const std::string& key) const = 0;
    virtual std::optional<std::string> GetString(const std::string& key) const = 0;

    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // Makes every pending change durable. False when that failed; the changes stay pending.
    virtual bool Save() = 0;
};

// Values live in memory; Save() only marks them saved. DropUnsaved() forgets every change made
// since the last Save(), as a process death would.
class MemoryPreferencesStore : public IPreferencesStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    MemoryPreferencesStore() = default;
    explicit MemoryPreferencesStore(Values saved);

    bool HasKey(const std::string& key) const override;
    std::optional<std::int32_t> GetInt(const std::string& key) const override;
    std::optional<float> GetFloat(const std::string& key) const override;
    std::optional<std::string> GetString(const std::string& key) const override;
    void SetInt(const std::string& key, std::int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Save() override;

    void DropUnsaved();
    Values Snapshot() const;

protected:
    // Called under the lock with the values to persist; the memory store has nothing to write.
    virtual bool Persist(const Values& values);

private:
    mutable std::mutex _mutex;
    Values _values;
    Values _saved;
};

// The app's store: loads `path` (a JSON object) when created, writes it atomically with mode
// 0600 on Save(). A missing file starts empty. A file that cannot be read or parsed is moved
// aside first, and one with entries that are not understood is copied aside, so that the next
// Save() never destroys the only copy of the credentials; a line on stderr names the copy.
class FilePreferencesStore : public MemoryPreferencesStore {
public:
    explicit FilePreferencesStore(std::filesystem::path path);
    const std::filesystem::path& path() const { return _path; }
    // Where the damaged file was kept, when it was.
    const std::optional<std::filesystem::path>& keptAside() const { return _keptAside; }

    // The values of the file; keptAside is set when the file was kept aside.
    static Values Load(const std::filesystem::path& path, std::optional<std::filesystem::path>* keptAside = nullptr);
    // "<name>.unreadable-<UTC yyyyMMdd-HHmmss>" beside the file, with "-2", "-3"... when taken.
    static std::filesystem::path AsideName(const std::filesystem::path& path);
    static std::string Encode(const Values& values);

protected:
    bool Persist(const Values& values) override;

private:
    using Loaded = std::pair<Values, std::optional<std::filesystem::path>>;
    FilePreferencesStore(std::filesystem::path path, Loaded loaded);

    std::filesystem::path _path;
    std::optional<std::filesystem::path> _keptAside;
};

// The process-wide store that entries use when they were not given one.
class Preferences {
public:
    static constexpr const char* FileName = "preferences";

    // The current store; the first use without an injected store opens the file store under
    // DefaultDataRoot().
    static std::shared_ptr<IPreferencesStore> Store();
    static void SetStore(std::shared_ptr<IPreferencesStore> store);
    // Opens (or reopens) the file store under `root`; unsaved values of the previous store are dropped.
    static void SetDataRoot(const std::filesystem::path& root);
    // $XDG_DATA_HOME/quor, else $HOME/.local/share/quor.
    static std::filesystem::path DefaultDataRoot();
    // Forgets the current store (tests); unsaved values of the file store are lost.
    static void Reset();
};

} // namespace Quor::Core
