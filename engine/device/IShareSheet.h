#pragma once
// Engine::Device::IShareSheet: the system share sheet for one or two image files. On a phone the
// platform's share utility builds the chooser from the arguments below; the app never sees what
// the user picks there. Open answers, once the sheet has taken the files, with a notice for the
// user ("" when the sheet tells nothing). The stand-in (ShareSheetRecorder, the default) keeps the
// requests for tests; FolderShareSheet is the desktop's. Main thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Device {

// The share utility's arguments after the activity, in its order.
struct ShareRequest {
    std::string authority; // the content provider: the application identifier + ".fileprovider"
    std::string subject;   // always empty
    std::string album;     // "Album" while the app may write the external storage, else empty
    std::string text;
    std::optional<std::string> path1;
    std::optional<std::string> path2;
    friend bool operator==(const ShareRequest&, const ShareRequest&) = default;
};

class IShareSheet {
public:
    using OnShown = std::function<void(const std::string& notice)>;
    virtual ~IShareSheet() = default;

    virtual void Open(const ShareRequest& request, OnShown onShown) = 0;

    static std::shared_ptr<IShareSheet> Current();
    // Null goes back to a fresh recorder.
    static void Install(std::shared_ptr<IShareSheet> sheet);
};

class ShareSheetRecorder final : public IShareSheet {
public:
    // Records the request; onShown gets "" at once.
    void Open(const ShareRequest& request, OnShown onShown) override;
    const std::vector<ShareRequest>& requests() const { return _requests; }

private:
    std::vector<ShareRequest> _requests;
};

// The desktop has no share sheet: the files are copied into a folder, a name already there
// getting " (2)", " (3)", … before its extension, never overwritten. The notice names the folder
// and the copies; a file that cannot be copied is named as not copied.
class FolderShareSheet final : public IShareSheet {
public:
    explicit FolderShareSheet(std::filesystem::path folder) : _folder(std::move(folder)) {}
    // "Quor" in the user's pictures folder (FolderPhotoPicker::DefaultFolder).
    static std::filesystem::path DefaultFolder();

    void Open(const ShareRequest& request, OnShown onShown) override;
    const std::filesystem::path& folder() const { return _folder; }
    // The copy of one file, or nullopt when it could not be made.
    std::optional<std::filesystem::path> CopyIn(const std::filesystem::path& file) const;

private:
    std::filesystem::path _folder;
};

} // namespace Engine::Device
