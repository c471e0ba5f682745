#pragma once
// Keeps the temporary card and canvas cache from growing without bound: when the sampled size
// estimate reaches 1 GiB, the cache folders are deleted on the thread pool.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quor {

class TemporaryFileManager {
public:
    static constexpr std::int64_t LIMIT_CAPACITY = 1073741824;
    static constexpr std::int64_t ONE_GIGA = 1073741824;

    // Below the limit onComplete runs before returning; otherwise after the deletion, on the main
    // thread (dropped when `owner` is given and gone by then).
    static void CleanIfNecessary(std::function<void()> onComplete,
                                 std::optional<std::weak_ptr<const void>> owner = std::nullopt);
    // Per folder: the size of the first non-empty listed file times the number of listed files.
    static std::int64_t EstimateCacheSize();

    // The temporary card-image folders (thumbnail then full image per kind; the canvas preview
    // kind has one folder for both, so it is listed twice) and the temporary canvas folder.
    static std::vector<std::string> GetNameCardFolders();
    static std::vector<std::string> GetCanvasFolders();
    static std::vector<std::string> GetNameCardFiles(std::string_view path);
    static std::vector<std::string> GetCanvasFiles(std::string_view path);
};

} // namespace Quor
