/*
 * Checks whether a card's image files are on disk and, when at least one is absent, fetches the
 * requested set and writes each file to its place. The check runs inside the call; the fetching
 * runs as a coroutine that finishes side A before side B, asking for URLs once per side and
 * downloading one file at a time. The first failure ends the run, and files already written stay.
 * Checking, writing and deleting build their paths through CardFilePath, so they agree on names,
 * and each treats an empty path as a file with no usable place.
 */
#include "card/model/NameCardDownloader.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "api/services/BinaryDownloadService.h"
#include "api/services/DownloadUrlService.h"
#include "core/AsyncOperationRunner.h"
#include "core/DataHandler.h"
#include "engine/io/Files.h"

namespace Quor {

using Core::tools::DataHandler;
using SavePathType = NameCardManager::SavePathType;

namespace {

std::filesystem::path RootOf(SavePathType type) {
    return NameCardManager::IsCachePath(type) ? DataHandler::CACHE_DATA_PATH() : DataHandler::PERSISTENT_DATA_PATH();
}

// The cast matters where char is signed: bytes from 0x80 up would be negative, pass the test for
// below 0x20 and be dropped, which would strip UTF-8 letters from an id.
bool IsInvalidFileNameChar(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
           c == '"' || c == '<' || c == '>' || c == '|';
}

struct Part {
    bool sideB;
    bool isThumbnail;
};

// Full size comes before thumbnail within a side: BOTH with two sides gives A full, A thumbnail, B
// full, B thumbnail, while THUMBNAIL with one side gives a single part.
std::vector<Part> PartsOf(bool hasBothSides, NameCardDownloader::RequestType requireType) {
    std::vector<Part> parts;
    for (bool sideB : {false, true}) {
        if (sideB && !hasBothSides) break;
        if (requireType != NameCardDownloader::RequestType::THUMBNAIL) parts.push_back({sideB, false});
        if (requireType != NameCardDownloader::RequestType::FULL_SIZE) parts.push_back({sideB, true});
    }
    return parts;
}

std::string RequireQuery(NameCardDownloader::RequestType requireType) {
    switch (requireType) {
    case NameCardDownloader::RequestType::FULL_SIZE: return "cardfile";
    case NameCardDownloader::RequestType::THUMBNAIL: return "thumbnail";
    case NameCardDownloader::RequestType::BOTH: break;
    }
    return "both";
}

// Fetches one URL into path; false when the fetch or the write failed.
Engine::Routine CoFetchInto(std::string url, std::string path, std::shared_ptr<bool> ok) {
    auto done = std::make_shared<bool>(false);
    // The callback shares ownership of both values, so an answer that outlives this routine still
    // writes to live memory.
    auto bytes = std::make_shared<std::optional<std::vector<std::uint8_t>>>();
    Services::BinaryDownloadService::GetBinary(url, [done, bytes](std::optional<std::vector<std::uint8_t>> body) {
        *bytes = std::move(body);
        *done = true;
    });
    // A plain pointer: g++ 12 destroys captured shared_ptrs of a co_yield temporary twice.
    const bool* finished = done.get();
    co_yield Engine::WaitUntil{[finished] { return *finished; }};
    *ok = bytes->has_value() && !(*bytes)->empty() && static_cast<bool>(Engine::Io::AtomicWriteFile(path, **bytes));
}

Engine::Routine CoDownload(std::string cardId, bool hasBothSides, SavePathType savePathType,
                           NameCardDownloader::RequestType requireType, std::function<void(std::string)> onComplete) {
    bool delivered = true;
    for (bool sideB : {false, true}) {
        if (sideB && !hasBothSides) break;
        auto urls = Services::Services::Get<Services::DownloadUrlService>()->GetDownloadUrlsCardsCardId(
            cardId, sideB ? "side_b" : "side_a", RequireQuery(requireType));
        co_yield urls;
        if (!urls->success() || !urls->result()) {
            delivered = false;
            break;
        }
        // The outer loop has already applied hasBothSides, so PartsOf gets true and the filter
        // below picks the parts of the current side.
        for (const auto& part : PartsOf(true, requireType)) {
            if (part.sideB != sideB) continue;
            const auto& url = part.isThumbnail ? urls->result()->thumbnailUrl : urls->result()->cardUrl;
            auto path = NameCardDownloader::CardFilePath(cardId, sideB, savePathType, part.isThumbnail);
            if (!url || path.empty()) {
                delivered = false;
                break;
            }
            auto ok = std::make_shared<bool>(false);
            co_yield CoFetchInto(*url, path, ok);
            if (!*ok) {
                delivered = false;
                break;
            }
        }
        if (!delivered) break;
    }
    // Every break above leads here, so onComplete runs once for success and failure alike.
    if (onComplete) onComplete(delivered ? cardId : std::string());
}

} // namespace

std::string NameCardDownloader::CardFileName(const std::string& cardId, bool sideB) {
    std::string name;
    for (char c : cardId)
        if (!IsInvalidFileNameChar(c)) name.push_back(c);
    return name + (sideB ? "_sideB.card" : "_sideA.card");
}

std::string NameCardDownloader::CardFilePath(const std::string& cardId, bool sideB, SavePathType savePathType,
                                             bool isThumbnail) {
    const auto name = CardFileName(cardId, sideB);
    if (!Engine::Io::IsSafeSegment(name)) return {};
    // JoinPath refuses an unsafe path by throwing; callers test for an empty string instead.
    try {
        return DataHandler::JoinPath(RootOf(savePathType), NameCardManager::GetFolderPath(savePathType, isThumbnail),
                                     name)
            .string();
    } catch (const Engine::Io::UnsafePathError&) {
        return {};
    }
}

void NameCardDownloader::DownloadCardData(const std::string& cardId, bool hasBothSides, SavePathType savePathType,
                                          RequestType requireType, std::function<void(std::string)> onComplete) {
    bool missing = false;
    for (const auto& part : PartsOf(hasBothSides, requireType)) {
        auto path = CardFilePath(cardId, part.sideB, savePathType, part.isThumbnail);
        std::error_code ec;
        // A path that cannot be built counts as missing, so the request goes on to the coroutine
        // and ends with "" rather than reporting the id.
        if (path.empty() || !std::filesystem::is_regular_file(path, ec)) missing = true;
    }
    if (!missing) {
        if (onComplete) onComplete(cardId);
        return;
    }
    // The whole required set is fetched, not just the absent files: with side A present and side B
    // absent, side A is downloaded and replaced too.
    AsyncOperationRunner::Run(CoDownload(cardId, hasBothSides, savePathType, requireType, std::move(onComplete)));
}

void NameCardDownloader::DeleteCard(const std::string& cardId, SavePathType savePathType) {
    for (bool sideB : {false, true}) {
        for (bool isThumbnail : {false, true}) {
            auto path = CardFilePath(cardId, sideB, savePathType, isThumbnail);
            // With an error code, remove does not throw, so one file that cannot be deleted does
            // not keep the others from being tried.
            std::error_code ec;
            if (!path.empty()) std::filesystem::remove(path, ec);
        }
    }
}

} // namespace Quor
