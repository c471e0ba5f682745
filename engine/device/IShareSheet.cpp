/*
 * Stands in for a system share sheet. The process-wide sheet is a recorder until another is
 * installed; it only lists requests, while FolderShareSheet copies up to two files into its folder
 * and sums up the result in one notice. Both call onShown, if given, before Open returns.
 */
#include "engine/device/IShareSheet.h"

#include "engine/device/FolderPhotoPicker.h"
#include "engine/scene/Node.h"

#include <utility>

namespace Engine::Device {

namespace {
std::shared_ptr<IShareSheet>& Installed() {
    static std::shared_ptr<IShareSheet> sheet = std::make_shared<ShareSheetRecorder>();
    return sheet;
}
} // namespace

std::shared_ptr<IShareSheet> IShareSheet::Current() { return Installed(); }

void IShareSheet::Install(std::shared_ptr<IShareSheet> sheet) {
    Installed() = sheet ? std::move(sheet) : std::make_shared<ShareSheetRecorder>();
}

void ShareSheetRecorder::Open(const ShareRequest& request, OnShown onShown) {
    _requests.push_back(request);
    if (onShown) onShown("");
}

std::filesystem::path FolderShareSheet::DefaultFolder() { return FolderPhotoPicker::DefaultFolder() / "Quor"; }

std::optional<std::filesystem::path> FolderShareSheet::CopyIn(const std::filesystem::path& file) const {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    const std::string stem = file.stem().string();
    const std::string extension = file.extension().string();
    // Tries "photo.png", then "photo (2).png" and so on up to "photo (999).png", and gives up
    // after that.
    for (int n = 1; n < 1000; ++n) {
        const std::string name = n == 1 ? stem + extension : stem + " (" + std::to_string(n) + ")" + extension;
        const std::filesystem::path target = _folder / name;
        // copy_file without options refuses an existing target: nothing is ever overwritten.
        if (std::filesystem::copy_file(file, target, std::filesystem::copy_options::none, error)) return target;
        // The copy failed although the name is free, so the cause lies elsewhere, such as a
        // missing source, and another number would not help.
        if (!std::filesystem::exists(target)) return std::nullopt;
    }
    return std::nullopt;
}

void FolderShareSheet::Open(const ShareRequest& request, OnShown onShown) {
    std::string notice = "共有シートの代わりに次のフォルダへコピーしました。\n" + _folder.string();
    for (const auto& path : {request.path1, request.path2}) {
        if (!path || path->empty()) continue;
        const auto copy = CopyIn(*path);
        // One failed copy does not stop the other; a successful one is listed under its new,
        // perhaps numbered, name.
        notice += "\n" + (copy ? copy->filename().string()
                               : std::filesystem::path(*path).filename().string() + " (コピーできませんでした)");
    }
    if (onShown) onShown(notice);
}

} // namespace Engine::Device
