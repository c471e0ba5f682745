#pragma once
// NameCardManager: the card image store. For now only its folders.

#include <string>

namespace Quor {

class NameCardManager {
public:
    enum class SavePathType {
        MyCard = 0,
        CollectionCard = 1,
        TempCard = 2,
        TempCanvasPreview = 3,
        MyCanvasPreivew = 4,
        MyUploadCanvasPreview = 5,
    };

    // The folder of full-size images or of thumbnails; canvas previews have one folder each.
    static std::string GetFolderPath(SavePathType type, bool isThumbnail);
    static bool IsCachePath(SavePathType type) {
        return type == SavePathType::TempCard || type == SavePathType::TempCanvasPreview;
    }
};

} // namespace Quor
