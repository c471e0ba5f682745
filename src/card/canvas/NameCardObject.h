#pragma once
// NameCardObject: the live card. For now it carries the record of one captured card side, the
// result type of capture operations (AsyncOperation<CaptureData>, or a pair for two sides), and
// the deletion of a card's stored images.

#include <cstdint>
#include <string>
#include <vector>

#include "card/model/NameCardManager.h"

namespace Quor {

class NameCardObject {
public:
    struct CaptureData {
        std::vector<std::uint8_t> fullSize;  // PNG of the full-size image
        std::vector<std::uint8_t> thumbnail; // PNG of the thumbnail

        friend bool operator==(const CaptureData&, const CaptureData&) = default;
    };

    // Deletes both sides' full images and thumbnails of cardId, each also from the card cache.
    static void DeleteCard(const std::string& cardId, NameCardManager::SavePathType savePathType) {
        NameCardManager::Delete(cardId, savePathType);
    }
};

} // namespace Quor
