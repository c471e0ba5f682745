#pragma once
// NameCardDownloader: the card store's fetching and deleting of card image files (".card" files
// of side A and side B, full size and thumbnail) by card id.

#include <functional>
#include <string>

#include "card/model/NameCardManager.h"

namespace Quor {

class NameCardDownloader {
public:
    using RequestType = CardRequestType;

    NameCardDownloader() = delete;

    // Makes sure the files of cardId that requireType needs (side A, and side B when
    // hasBothSides) exist in the folders of savePathType; downloads the missing ones through
    // signed URLs. Calls onComplete once: with the id, or with "" when a side could not be
    // fetched or saved. Nothing missing: onComplete runs at once.
    static void DownloadCardData(const std::string& cardId, bool hasBothSides,
                                 NameCardManager::SavePathType savePathType, RequestType requireType,
                                 std::function<void(std::string)> onComplete);

    // Deletes "{id}_sideA.card" and "{id}_sideB.card" from the full-size and thumbnail folders of
    // savePathType; missing files are ignored.
    static void DeleteCard(const std::string& cardId, NameCardManager::SavePathType savePathType);

    // "{id}_sideA.card" with the characters that are invalid in file names removed.
    static std::string CardFileName(const std::string& cardId, bool sideB);
    // Full path of one file; empty when the id leaves nothing usable.
    static std::string CardFilePath(const std::string& cardId, bool sideB, NameCardManager::SavePathType savePathType,
                                    bool isThumbnail);
};

} // namespace Quor
