#pragma once
// DownloadContentPopup: the non-closeable progress popup shown while master data or content
// downloads (an important popup: above the loading shield). UpdateProgress moves its bar; a
// progress of 1, once shown, closes it.

#include "content/DownloadProgressPopup.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class DownloadContentPopup : public DownloadProgressPopup {
public:
    static constexpr std::string_view ClassName = "DownloadContentPopup";
    // The built-in template (in this file, as every screen's).
    static void BuildTemplate(Engine::Node& root);

    static void Open();
    static void ClosePopup();
    // progress 0..1; onClose, when given, runs once a progress of 1 has been shown, or at once
    // when the popup this update belongs to was closed before it could show it.
    static void UpdateProgress(float progress, std::function<void()> onClose = nullptr);

    // The popup's text for a progress: "{0:0.0}%" of progress x 100 (0.425 gives "42.5%").
    static std::string FormatProgress(float progress);

    // Every Open starts a session, carried by the popup it opens; ClosePopup ends the sessions
    // opened so far, the close after a progress of 1 those up to its own. An update waits for
    // the popup of its session and never lands on a later download's popup; when its session
    // ends before that popup could show it, its onClose runs at once.
    struct SceneParam : BaseSceneParam {
        explicit SceneParam(std::uint64_t s) : session(s) {}
        std::uint64_t session = 0;
    };
    std::uint64_t session() const { return _session; }
    static bool SessionClosed(std::uint64_t session);
    // Closes the oldest open download popup and ends the sessions up to `session`.
    static void CloseSession(std::uint64_t session);

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SceneStart() override;

private:
    std::uint64_t _session = 0;
    static inline std::uint64_t _openedSessions = 0;
    static inline std::uint64_t _closedSessions = 0;
};
