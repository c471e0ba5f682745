#pragma once
// NameCardManager: the card image store. For now only its folders.

#include "core/CardStorageKinds.h"

#include <string>

namespace Quor {

class NameCardManager {
public:
    using SavePathType = CardSavePathType;

    // The folder of full-size images or of thumbnails; canvas previews have one folder each.
    static std::string GetFolderPath(SavePathType type, bool isThumbnail);
    static bool IsCachePath(SavePathType type) {
        return type == SavePathType::TempCard || type == SavePathType::TempCanvasPreview;
    }
};

} // namespace Quor
