/*
 * Holds the process-wide picker, a recorder until another is installed, and the recorder's single
 * request slot: Show fills it, dropping an open request without calling its callback, and Pick
 * empties it.
 */
#include "engine/device/IPhotoPicker.h"

#include <utility>

namespace Engine::Device {

namespace {
std::shared_ptr<IPhotoPicker>& Installed() {
    static std::shared_ptr<IPhotoPicker> picker = std::make_shared<PhotoPickerRecorder>();
    return picker;
}
} // namespace

std::shared_ptr<IPhotoPicker> IPhotoPicker::Current() { return Installed(); }

void IPhotoPicker::Install(std::shared_ptr<IPhotoPicker> picker) {
    Installed() = picker ? std::move(picker) : std::make_shared<PhotoPickerRecorder>();
}

void PhotoPickerRecorder::Show(const std::string& title, const std::string& fileNameForCopy, int maxSize,
                               OnComplete onComplete) {
    ++_shown;
    _request = Request{title, fileNameForCopy, maxSize, std::move(onComplete)};
}

void PhotoPickerRecorder::Pick(const std::string& path) {
    if (!_request) return;
    // The callback is moved out and the slot emptied before the call, so a callback that calls
    // Show again opens a new request that survives.
    OnComplete complete = std::move(_request->onComplete);
    _request.reset();
    if (complete) complete(path);
}

} // namespace Engine::Device
