#pragma once
// CanvasManager: the canvas slots. For now only its folders.

#include <string>
#include <string_view>

namespace Quor {

class CanvasManager {
public:
    enum class SavePathType { LocalCanvas = 0, UploadedCanvas = 1, DownloadCanvas = 2, TempCanvas = 3 };

    // "canvas/local/", "canvas/uploaded/", "canvas/download/", "canvas/temp/"; "" otherwise.
    static std::string GetFolderPath(SavePathType type);
    static bool IsCachePath(SavePathType type) { return type == SavePathType::TempCanvas; }
    // A canvas folder: non-empty and containing "canvas/" (preview image folders included).
    static bool IsCanvasPath(std::string_view path) { return path.find("canvas/") != std::string_view::npos; }
};

} // namespace Quor
