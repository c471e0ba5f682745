#pragma once
// The app's file layer: bytes and JSON records under the persistent, temporary-cache and
// private-files roots. Every write is atomic (target + ".tmp", fsync, rename) and writes of one
// path are serialised in the order they were asked for. Background variants do their file work on
// the thread pool and call back on the main thread, in the order posted; a callback given an
// owner is dropped when that owner is gone.

#include <atomic>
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

namespace Quor::Core::tools {

using Bytes = std::vector<std::uint8_t>;
using Owner = std::optional<std::weak_ptr<const void>>;

// A write that did not reach the disk.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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

    // ---- records (compact JSON, UTF-8, through nlohmann's to_json/from_json of T); the folder
    // is "data" unless named.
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
            dataRootPath, folderName, dataFileName, password, [&] { return nlohmann::json(dataToSave).dump(); },
            showPopupOnError);
    }
    template <class T>
    static void SaveDataAsync(T dataToSave, std::string_view dataFileName, std::string_view folderName,
                              std::function<void(bool)> resp, std::string_view password = "",
                              bool showPopupOnError = true, Owner owner = std::nullopt) {
        WriteTextAsync(PERSISTENT_DATA_PATH(), folderName, dataFileName, password, Serializer(std::move(dataToSave)),
                       std::move(resp), showPopupOnError, std::move(owner));
    }
    template <class T>
    static void SaveCacheDataAsync(T dataToSave, std::string_view dataFileName, std::string_view folderName,
                                   std::function<void(bool)> resp, std::string_view password = "",
                                   bool showPopupOnError = true, Owner owner = std::nullopt) {
        WriteTextAsync(CACHE_DATA_PATH(), folderName, dataFileName, password, Serializer(std::move(dataToSave)),
                       std::move(resp), showPopupOnError, std::move(owner));
    }

    // nullopt when the file is missing or any step fails (unreadable, not JSON, not a T).
    template <class T>
    static std::optional<T> loadData(std::string_view dataFileName, std::string_view folderName = "data",
                                     std::string_view password = "") {
        return Convert<T>(ReadJson(PERSISTENT_DATA_PATH(), folderName, dataFileName, password));
    }
    template <class T>
    static std::optional<T> LoadCacheData(std::string_view dataFileName, std::string_view folderName = "data",
                                          std::string_view password = "") {
        return Convert<T>(ReadJson(CACHE_DATA_PATH(), folderName, dataFileName, password));
    }
    template <class T>
    static void LoadDataAsync(std::string_view dataFileName, std::string_view folderName, std::string_view password,
                              std::function<void(std::optional<T>)> resp, Owner owner = std::nullopt) {
        ReadJsonAsync(PERSISTENT_DATA_PATH(), folderName, dataFileName, password, Converter(std::move(resp)),
                      std::move(owner));
    }
    template <class T>
    static void LoadCacheDataAsync(std::string_view dataFileName, std::string_view folderName,
                                   std::string_view password, std::function<void(std::optional<T>)> resp,
                                   Owner owner = std::nullopt) {
        ReadJsonAsync(CACHE_DATA_PATH(), folderName, dataFileName, password, Converter(std::move(resp)),
                      std::move(owner));
    }

    // ---- files and folders (failures answer false, 0 or an empty list)
    static bool HasFile(const std::filesystem::path& filePath, bool showLog = false);
    static bool HasFile(std::string_view dataFileName, std::string_view folderName, bool isCachePath);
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

    // The storage-full message, then quit. The UI replaces the hook with its quit popup; the
    // default writes a fixed line (no path, no data) and asks ApplicationConfig to quit.
    static void ShowErrorPopup();
    static void SetErrorPopupHook(std::function<void()> hook);

    static void ResetForTests();

private:
    using Continuation = std::function<void()>;
    using TextSource = std::function<std::string()>;

    template <class T>
    static TextSource Serializer(T value) {
        return [value = std::make_shared<T>(std::move(value))] { return nlohmann::json(*value).dump(); };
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
};

} // namespace Quor::Core::tools
