#pragma once
// Engine::Device::FolderPhotoPicker: the desktop's photo library, one folder of PNG and JPEG
// files. Show lays an overlay over the app listing the folder's files by name with thumbnails
// (sorted by name, at most MaxListed); a tap decodes the file, scales it to fit the maximum size
// and writes the copy as PNG under the given name into the copies folder, then completes with the
// copy's path. A file that cannot be decoded completes with its own path (the app's load then
// fails as it would on a device); Cancel closes the overlay and calls nothing. Only files that
// LocalTextureRequest accepts (size and header) are listed. Main thread only.

#include "engine/device/IPhotoPicker.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <filesystem>
#include <vector>

namespace Engine {
class Node;
}

namespace Engine::Device {

class FolderPhotoPicker final : public IPhotoPicker {
public:
    static constexpr int MaxListed = 24;
    static constexpr int OverlaySortingOrder = 32000;
    static constexpr const char* CancelLabel = "Cancel";

    FolderPhotoPicker(std::filesystem::path photos, std::filesystem::path copies);
    ~FolderPhotoPicker() override;

    // $XDG_PICTURES_DIR, else the "XDG_PICTURES_DIR" entry of the user's user-dirs.dirs, else
    // ~/Pictures.
    static std::filesystem::path DefaultFolder();

    void Show(const std::string& title, const std::string& fileNameForCopy, int maxSize,
              OnComplete onComplete) override;

    // The files the overlay lists.
    std::vector<std::filesystem::path> ListPhotos() const;
    // The copy of a file for a pick; its own path when it cannot be decoded or written.
    std::filesystem::path CopyFor(const std::filesystem::path& file, const std::string& fileNameForCopy,
                                  int maxSize) const;
    bool showing() const { return _overlay.get() != nullptr; }
    const std::filesystem::path& folder() const { return _photos; }

private:
    void Close();
    void OnPicked(const std::filesystem::path& file);

    std::filesystem::path _photos, _copies;
    Handle<Node> _overlay;
    std::vector<Subscription> _subscriptions;
    std::string _fileNameForCopy;
    int _maxSize = 0;
    OnComplete _onComplete;
};

} // namespace Engine::Device
