#include "card/model/CanvasManager.h"

namespace Quor {

std::string CanvasManager::GetFolderPath(SavePathType type) {
    switch (type) {
    case SavePathType::LocalCanvas: return "canvas/local/";
    case SavePathType::UploadedCanvas: return "canvas/uploaded/";
    case SavePathType::DownloadCanvas: return "canvas/download/";
    case SavePathType::TempCanvas: return "canvas/temp/";
    }
    return "";
}

} // namespace Quor
