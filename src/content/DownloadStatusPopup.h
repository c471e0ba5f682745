#pragma once
// DownloadStatusPopup: the download progress popup by item count (current of max). Not
// closeable; the bar closes it once the count reaches the total it opened with.

#include "content/DownloadProgressPopup.h"

#include <string_view>

class DownloadStatusPopup : public DownloadProgressPopup {
public:
    static constexpr std::string_view ClassName = "DownloadStatusPopup";
    // The built-in template (in this file, as every screen's).
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        SceneParam(int current, int max) : currentItemCount(current), maxItemCount(max) {}
        int currentItemCount = 0;
        int maxItemCount = 0;
    };

    // Opens the popup (important) with the counts, or moves the bar of the open one; the total
    // stays the one given at opening.
    static void ShowDownloadStatus(int currentItemCount, int maxItemCount);
    static void OnPopupOpen(SceneParamPtr sceneParams, bool isImportant);
    static void OnPopupClose();

    // progress x 100 in the general format: 0.5 shows "50%", 0.125 shows "12.5%".
    void SetStatusText(float progress);
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    int maxItemCount() const { return _maxItemCount; }

private:
    int _maxItemCount = 0;
};
