#pragma once
// The non-closeable progress popup shown while master data or content downloads. The screen
// itself belongs to the UI layer, which sits above this one; it plugs in through a Presenter.
// Without one the calls only keep the last progress (headless tools and tests read it).

#include <functional>
#include <memory>
#include <string>

namespace Quor {

class DownloadContentPopup {
public:
    class Presenter {
    public:
        virtual ~Presenter() = default;
        virtual void Open() = 0;
        virtual void Close() = 0;
        // progress 0..1; onClose, when given, runs once a progress of 1 has been shown.
        virtual void UpdateProgress(float progress, std::function<void()> onClose) = 0;
    };

    static void Open();
    static void ClosePopup();
    static void UpdateProgress(float progress, std::function<void()> onClose = nullptr);

    // The popup's text for a progress: "{0:0.0}%" of progress x 100 (0.425 gives "42.5%").
    static std::string FormatProgress(float progress);

    static void SetPresenter(std::shared_ptr<Presenter> presenter);
    static bool isOpen();
    static float lastProgress();
    static void ResetForTests();
};

} // namespace Quor
