#pragma once
// Engine::Device::IPhotoPicker: the photo library's image picker. Show asks the user for one
// image; a pick completes with the path of a copy of the image, stored under fileNameForCopy and
// at most maxSize pixels a side. Cancelling calls nothing. The stand-in (PhotoPickerRecorder, the
// default) keeps the request until a test picks a path or cancels. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine::Device {

class IPhotoPicker {
public:
    using OnComplete = std::function<void(const std::string& path)>;
    virtual ~IPhotoPicker() = default;

    virtual void Show(const std::string& title, const std::string& fileNameForCopy, int maxSize,
                      OnComplete onComplete) = 0;

    static std::shared_ptr<IPhotoPicker> Current();
    // Null goes back to a fresh recorder.
    static void Install(std::shared_ptr<IPhotoPicker> picker);
};

class PhotoPickerRecorder final : public IPhotoPicker {
public:
    struct Request {
        std::string title;
        std::string fileNameForCopy;
        int maxSize = 0;
        OnComplete onComplete;
    };
    void Show(const std::string& title, const std::string& fileNameForCopy, int maxSize,
              OnComplete onComplete) override;

    // The open request, if any.
    const std::optional<Request>& request() const { return _request; }
    int shown() const { return _shown; }
    // Completes the open request with path (nothing when none is open).
    void Pick(const std::string& path);
    void Cancel() { _request.reset(); }

private:
    std::optional<Request> _request;
    int _shown = 0;
};

} // namespace Engine::Device
