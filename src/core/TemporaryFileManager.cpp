/*
 * Estimates the size of the temporary card and canvas folders and deletes them once the estimate
 * reaches the limit. CleanIfNecessary measures on the calling thread; if cleaning is due, a pool
 * thread deletes the folders and then posts the callback to the main thread.
 */
#include "core/TemporaryFileManager.h"

#include "core/DataHandler.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/ThreadPool.h"

namespace Quor {

using Core::tools::DataHandler;

namespace {

// Takes the first file with a positive size as typical of the folder, which avoids measuring the
// rest: sizes 0, 500 and 900 give 500 × 3 = 1500. A folder without such a file gives 0.
std::int64_t EstimateFolder(const std::string& folder, const std::vector<std::string>& files) {
    for (const auto& file : files) {
        const std::int64_t size = DataHandler::GetFileSize(file, folder, true);
        if (size > 0) return size * static_cast<std::int64_t>(files.size());
    }
    return 0;
}

} // namespace

std::vector<std::string> TemporaryFileManager::GetNameCardFolders() {
    return {"card/temp/thumb/", "card/temp/binary/", "canvas/temp/binary/", "canvas/temp/binary/"};
}

std::vector<std::string> TemporaryFileManager::GetCanvasFolders() { return {"canvas/temp/"}; }

std::vector<std::string> TemporaryFileManager::GetNameCardFiles(std::string_view path) {
    return DataHandler::GetFileNameList(path, "*.card", true);
}

std::vector<std::string> TemporaryFileManager::GetCanvasFiles(std::string_view path) {
    return DataHandler::GetFileNameList(path, "*.canvas", true);
}

std::int64_t TemporaryFileManager::EstimateCacheSize() {
    std::int64_t total = 0;
    for (const auto& folder : GetNameCardFolders()) total += EstimateFolder(folder, GetNameCardFiles(folder));
    for (const auto& folder : GetCanvasFolders()) total += EstimateFolder(folder, GetCanvasFiles(folder));
    return total;
}

void TemporaryFileManager::CleanIfNecessary(std::function<void()> onComplete,
                                            std::optional<std::weak_ptr<const void>> owner) {
    // An estimate equal to the limit already triggers cleaning.
    if (EstimateCacheSize() < LIMIT_CAPACITY) {
        if (onComplete) onComplete();
        return;
    }
    Engine::ThreadPool::Shared().Post([onComplete = std::move(onComplete), owner = std::move(owner)] {
        for (const auto& folder : GetNameCardFolders()) DataHandler::DeleteFolder(folder, true);
        for (const auto& folder : GetCanvasFolders()) DataHandler::DeleteFolder(folder, true);
        // Copies the callback, since captures are const inside the outer lambda. It is posted
        // after both loops, so it runs once the delete calls have returned.
        auto done = [onComplete] {
            if (onComplete) onComplete();
        };
        if (owner)
            Engine::MainThread::Post(*owner, std::move(done));
        else
            Engine::MainThread::Post(std::move(done));
    });
}

} // namespace Quor
