#include "card/model/NameCardManager.h"

namespace Quor {

std::string NameCardManager::GetFolderPath(SavePathType type, bool isThumbnail) {
    switch (type) {
    case SavePathType::MyCard: return isThumbnail ? "card/my/thumb/" : "card/my/binary/";
    case SavePathType::CollectionCard: return isThumbnail ? "card/exchanged/thumb/" : "card/exchanged/binary/";
    case SavePathType::TempCard: return isThumbnail ? "card/temp/thumb/" : "card/temp/binary/";
    case SavePathType::TempCanvasPreview: return "canvas/temp/binary/";
    case SavePathType::MyCanvasPreivew: return "canvas/local/binary/";
    case SavePathType::MyUploadCanvasPreview: return "canvas/uploaded/binary/";
    }
    return "";
}

} // namespace Quor
