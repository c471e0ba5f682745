#include "content/DownloadContentPopup.h"

#include <fmt/format.h>

namespace Quor {

namespace {

struct PopupState {
    std::shared_ptr<DownloadContentPopup::Presenter> presenter;
    bool open = false;
    float progress = 0.0f;
};

PopupState& State() {
    static PopupState state;
    return state;
}

} // namespace

void DownloadContentPopup::Open() {
    State().open = true;
    State().progress = 0.0f;
    if (auto presenter = State().presenter) presenter->Open();
}

void DownloadContentPopup::ClosePopup() {
    State().open = false;
    if (auto presenter = State().presenter) presenter->Close();
}

void DownloadContentPopup::UpdateProgress(float progress, std::function<void()> onClose) {
    State().progress = progress;
    if (auto presenter = State().presenter) {
        presenter->UpdateProgress(progress, std::move(onClose));
        return;
    }
    // No screen: a progress of 1 closes at once, as the popup does after its last tween.
    if (progress >= 1.0f) {
        State().open = false;
        if (onClose) onClose();
    }
}

std::string DownloadContentPopup::FormatProgress(float progress) {
    return fmt::format("{:.1f}%", static_cast<double>(progress) * 100.0);
}

void DownloadContentPopup::SetPresenter(std::shared_ptr<Presenter> presenter) {
    State().presenter = std::move(presenter);
}
bool DownloadContentPopup::isOpen() { return State().open; }
float DownloadContentPopup::lastProgress() { return State().progress; }
void DownloadContentPopup::ResetForTests() { State() = PopupState{}; }

} // namespace Quor
