#pragma once
// The app's file layer: bytes and JSON records under the persistent, temporary-cache and
// private-files roots. Every write is atomic (target + ".tmp", fsync, rename) and writes of one
// path are serialised in the order they were asked for. Background variants do their file work on
// the thread pool and call back on the main thread, in the order posted; a callback given an
// owner is dropped when that owner is gone.

#include <atomic>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Hook.h"

namespace Quor::Core::tools {

using Bytes = std::vector<std::uint8_t>;
using Owner = std::optional<std::weak_ptr<const void>>;

// A write that did not reach the disk.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A record with a file codec of its own (the card and canvas files): DataHandler writes and reads
// it through T::WriteRecordText and T::ReadRecordText, never through nlohmann. Its text is made on
// the calling thread, so a worker never touches a record the main thread may change; reading
// parses on the worker into a new record. T::maxRecordFileSize bounds the files read.
template <class T>
concept OwnRecordCodec = requires(const T& record, std::span<const std::uint8_t> text) {
    { T::WriteRecordText(record) } -> std::same_as<std::string>;
    { T::ReadRecordText(text) } -> std::same_as<std::optional<T>>;
    { T::maxRecordFileSize } -> std::convertible_to<std::uint64_t>;
};

class DataHandler {
public:
    struct Roots {
        std::filesystem::path persistent; // PERSISTENT_DATA_PATH
        std::filesystem::path cache;      // CACHE_DATA_PATH
        std::filesystem::path secure;     // private files (master data)
        std::filesystem::path streaming;  // read-only built-in files
    };

    // $XDG_DATA_HOME/quor (else ~/.local/share/quor), $XDG_CACHE_HOME/quor (else ~/.cache/quor),
    // <data>/files, and the assets folder.
    static Roots DefaultRoots();
    // `--data-dir`: persistent = dir, cache = dir/cache, private files = dir/files.
    static Roots DataDirRoots(const std::filesystem::path& dir);
    // Those roots, and the preferences file in dir (Preferences::SetDataRoot).
    static void SetDataDir(const std::filesystem::path& dir);
    static void SetRoots(Roots roots);
    static std::filesystem::path PERSISTENT_DATA_PATH();
    static std::filesystem::path CACHE_DATA_PATH();
    static std::filesystem::path STREAMING_ASSET_PATH();
    static std::filesystem::path secureDataPath();
    static void CacheSecureDataPath();

    // root/folder/file through Engine::Io::SafeJoin; a folder may end in "/" or be empty.
    // Raises Engine::Io::UnsafePathError for names that would leave the root.
    static std::filesystem::path JoinPath(const std::filesystem::path& root, std::string_view folderName,
                                          std::string_view dataFileName);

    // ---- bytes
    // Return the full path written; raise StorageError on failure (after the storage-full hook
    // when `showPopupOnError`).
    static std::filesystem::path saveBin(std::span<const std::uint8_t> dataToSave, std::string_view dataFileName,
                                         std::string_view folderName, bool showPopupOnError = true);
    static std::filesystem::path SaveBin(std::span<const std::uint8_t> dataToSave,
                                         const std::filesystem::path& dataRootPath, std::string_view dataFileName,
                                         std::string_view folderName, bool showPopupOnError = true);
    static void SaveSecureBin(std::span<const std::uint8_t> dataToSave, std::string_view dataFileName,
                              std::string_view folderName, bool showPopupOnError = false);
    static void SaveBinAsync(Bytes dataToSave, std::string_view dataFileName, std::string_view folderName,
                             std::function<void(bool)> resp, bool showPopupOnError = true, Owner owner = std::nullopt);
    static void SaveCacheBinAsync(Bytes dataToSave, std::string_view dataFileName, std::string_view folderName,
                                  std::function<void(bool)> resp, bool showPopupOnError = true,
                                  Owner owner = std::nullopt);

    // nullopt when the file is missing or unreadable.
    static std::optional<Bytes> loadBin(std::string_view dataFileName, std::string_view folderName);
    static std::optional<Bytes> LoadBin(std::string_view dataFileName, const std::filesystem::path& dataRootPath,
                                        std::string_view folderName);
    static std::optional<Bytes> LoadSecureBin(std::string_view dataFileName, std::string_view folderName);
    // A missing file calls resp(nullopt) before returning.
    static void LoadBinAsync(std::string_view dataFileName, std::string_view folderName,
                             std::function<void(std::optional<Bytes>)> resp, Owner owner = std::nullopt);

    // ---- records (compact JSON, UTF-8, through nlohmann's to_json/from_json of T, or through T's
    // own codec for an OwnRecordCodec); the folder is "data" unless named.
    // `password` is kept for callers; no record cipher exists, so a non-empty one fails the call.
    // Saves answer false when the record did not reach the disk (after the storage-full hook when
    // `showPopupOnError`).
    template <class T>
    static bool saveData(const T& dataToSave, std::string_view dataFileName, std::string_view folderName = "data",
                         std::string_view password = "", bool showPopupOnError = true) {
        return SaveData(dataToSave, dataFileName, PERSISTENT_DATA_PATH(), folderName, password, showPopupOnError);
    }
    template <class T>
    static bool SaveCacheData(const T& dataToSave, std::string_view dataFileName, std::string_view folderName = "data",
                              std::string_view password = "", bool showPopupOnError = true) {
        return SaveData(dataToSave, dataFileName, CACHE_DATA_PATH(), folderName, password, showPopupOnError);
    }
    template <class T>
    static bool SaveData(const T& dataToSave, std::string_view dataFileName, const std::filesystem::path& dataRootPath,
                         std::string_view folderName = "data", std::string_view password = "",
                         bool showPopupOnError = true) {
        return WriteText(
            dataRootPath, folderName, dataFileName, password, [&] { return ToText(dataToSave); }, showPopupOnError);
    }
    template <class T>
    static void SaveDataAsync(const T& dataToSave, std::string_view dataFileName, std::string_view folderName,
                              std::function<void(bool)> resp, std::string_view password = "",
                              bool showPopupOnError = true, Owner owner = std::nullopt) {
        WriteTextAsync(PERSISTENT_DATA_PATH(), folderName, dataFileName, password, Serializer(dataToSave),
                       std::move(resp), showPopupOnError, std::move(owner));
    }
    template <class T>
    static void SaveCacheDataAsync(const T& dataToSave, std::string_view dataFileName, std::string_view folderName,
                                   std::function<void(bool)> resp, std::string_view password = "",
                                   bool showPopupOnError = true, Owner owner = std::nullopt) {
        WriteTextAsync(CACHE_DATA_PATH(), folderName, dataFileName, password, Serializer(dataToSave), std::move(resp),
                       showPopupOnError, std::move(owner));
    }

    // nullopt when the file is missing or any step fails (unreadable, not JSON, not a T).
    template <class T>
    static std::optional<T> loadData(std::string_view dataFileName, std::string_view folderName = "data",
                                     std::string_view password = "") {
        return Load<T>(PERSISTENT_DATA_PATH(), folderName, dataFileName, password);
    }
    template <class T>
    static std::optional<T> LoadCacheData(std::string_view dataFileName, std::string_view folderName = "data",
                                          std::string_view password = "") {
        return Load<T>(CACHE_DATA_PATH(), folderName, dataFileName, password);
    }
    template <class T>
    static void LoadDataAsync(std::string_view dataFileName, std::string_view folderName, std::string_view password,
                              std::function<void(std::optional<T>)> resp, Owner owner = std::nullopt) {
        LoadAsync<T>(PERSISTENT_DATA_PATH(), folderName, dataFileName, password, std::move(resp), std::move(owner));
    }
    template <class T>
    static void LoadCacheDataAsync(std::string_view dataFileName, std::string_view folderName,
                                   std::string_view password, std::function<void(std::optional<T>)> resp,
                                   Owner owner = std::nullopt) {
        LoadAsync<T>(CACHE_DATA_PATH(), folderName, dataFileName, password, std::move(resp), std::move(owner));
    }

    // ---- files and folders (failures answer false, 0 or an empty list)
    static bool HasFile(const std::filesystem::path& filePath, bool showLog = false);
    static bool HasFile(std::string_view dataFileName, std::string_view folderName, bool isCachePath);
    // HasFile answered from memory after the first look, keyed by the full path: every write and
    // delete through this class forgets the paths it changes (a worker-thread write again when it
    // lands; a folder removal everything under it), and new roots forget everything. For files
    // that change only through DataHandler, as the card image store's do.
    static bool HasFileMemoised(std::string_view dataFileName, std::string_view folderName, bool isCachePath);
    static std::int64_t GetFileSize(std::string_view dataFileName, std::string_view folderName, bool isCachePath);
    static bool DeleteData(std::string_view dataFileName, std::string_view folderName, bool isCachePath);
    static bool DeleteFile(const std::filesystem::path& filePath);
    static bool DeleteFolder(std::string_view folderName, bool isCachePath);
    // Names directly in root/folder matching a "*"/"?" pattern, in directory order.
    static std::vector<std::string> GetFileNameList(std::string_view folderName, std::string_view searchPattern,
                                                    bool isCachePath);
    static std::vector<std::string> GetSavedSecureFiles(std::string_view folder, std::string_view fileExtension);

    // Cancels and forgets every registered background operation. Work already queued still runs
    // and calls back.
    static void StopAllLoadingDataThreads();
    static std::size_t pendingOperationCount();

    // Copies a built-in file under the streaming root into the persistent root, then calls
    // onFinishCopy; raises StorageError on failure.
    static void CopyFromStreamingToPersistent(std::string_view fromFullPath, std::string_view toFullPath,
                                              const std::function<void()>& onFinishCopy);

    struct Hooks {
        // The storage-full quit popup (its button quits the app).
        Core::Hook<void()> openStorageErrorPopup{"DataHandler.openStorageErrorPopup"};
    };
    static Hooks& hooks();
    // The storage-full message, then quit. Without the popup hook a fixed line (no path, no
    // data) goes to stderr and ApplicationConfig quits.
    static void ShowErrorPopup();

    static void ResetForTests();

private:
    using Continuation = std::function<void()>;
    using TextSource = std::function<std::string()>;

    // Worker side of a background read: turns the file's bytes into the main-thread answer.
    using BytesDecoder = std::function<std::function<void()>(std::optional<Bytes>)>;

    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (OwnRecordCodec<T>)
            return T::WriteRecordText(value);
        else
            return nlohmann::json(value).dump();
    }
    template <class T>
    static TextSource Serializer(const T& value) {
        if constexpr (OwnRecordCodec<T>)
            return [text = std::make_shared<std::string>(T::WriteRecordText(value))] { return std::move(*text); };
        else
            return [value = std::make_shared<T>(value)] { return nlohmann::json(*value).dump(); };
    }
    template <class T>
    static std::optional<T> Load(const std::filesystem::path& root, std::string_view folderName,
                                 std::string_view dataFileName, std::string_view password) {
        if constexpr (OwnRecordCodec<T>) {
            auto bytes = ReadBytes(root, folderName, dataFileName, password, T::maxRecordFileSize);
            return bytes ? T::ReadRecordText(*bytes) : std::nullopt;
        } else {
            return Convert<T>(ReadJson(root, folderName, dataFileName, password));
        }
    }
    template <class T>
    static void LoadAsync(const std::filesystem::path& root, std::string_view folderName, std::string_view dataFileName,
                          std::string_view password, std::function<void(std::optional<T>)> resp, Owner owner) {
        if constexpr (OwnRecordCodec<T>) {
            ReadBytesAsync(
                root, folderName, dataFileName, password, T::maxRecordFileSize,
                [resp = std::move(resp)](std::optional<Bytes> bytes) -> std::function<void()> {
                    auto record = std::make_shared<std::optional<T>>(bytes ? T::ReadRecordText(*bytes) : std::nullopt);
                    return [resp, record] {
                        if (resp) resp(std::move(*record));
                    };
                },
                std::move(owner));
        } else {
            ReadJsonAsync(root, folderName, dataFileName, password, Converter(std::move(resp)), std::move(owner));
        }
    }
    template <class T>
    static std::optional<T> Convert(const std::optional<nlohmann::json>& json) {
        if (!json) return std::nullopt;
        try {
            return json->get<T>();
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    template <class T>
    static std::function<void(std::optional<nlohmann::json>)> Converter(std::function<void(std::optional<T>)> resp) {
        return [resp = std::move(resp)](std::optional<nlohmann::json> json) {
            if (resp) resp(Convert<T>(json));
        };
    }

    static bool WriteText(const std::filesystem::path& root, std::string_view folderName, std::string_view dataFileName,
                          std::string_view password, const TextSource& text, bool showPopupOnError);
    static void WriteTextAsync(const std::filesystem::path& root, std::string_view folderName,
                               std::string_view dataFileName, std::string_view password, TextSource text,
                               std::function<void(bool)> resp, bool showPopupOnError, Owner owner);
    static void WriteBytesAsync(const std::filesystem::path& root, std::string_view folderName,
                                std::string_view dataFileName, Bytes bytes, std::function<void(bool)> resp,
                                bool showPopupOnError, Owner owner);
    static std::optional<nlohmann::json> ReadJson(const std::filesystem::path& root, std::string_view folderName,
                                                  std::string_view dataFileName, std::string_view password);
    static void ReadJsonAsync(const std::filesystem::path& root, std::string_view folderName,
                              std::string_view dataFileName, std::string_view password,
                              std::function<void(std::optional<nlohmann::json>)> resp, Owner owner);
    // nullopt for a missing, unreadable or larger file.
    static std::optional<Bytes> ReadBytes(const std::filesystem::path& root, std::string_view folderName,
                                          std::string_view dataFileName, std::string_view password,
                                          std::uint64_t maxBytes);
    // A missing file answers through decode(nullopt) before returning; else decode runs on the
    // thread pool and its answer on the main thread.
    static void ReadBytesAsync(const std::filesystem::path& root, std::string_view folderName,
                               std::string_view dataFileName, std::string_view password, std::uint64_t maxBytes,
                               BytesDecoder decode, Owner owner);
};

} // namespace Quor::Core::tools
