#pragma once
// The frames of a running app as a script sees them, over the harness that owns the runtime
// and the scene: the app's clock, screenshots, the tree snapshot, the open screens, and the way
// the app quits. The headless and the windowed run differ only in how one frame runs.
//
// Quitting: a request (the window's close button, SIGINT or SIGTERM) starts the app's quit
// path once, ApplicationConfig::QuitApp, the same one the app's quit dialog takes (shield, the
// connection's logout, then the end); a second request while it runs ends the run at once. The
// app's own quit ends the run the same way.

#include "apps/quor/AdminCall.h"
#include "core/ApplicationConfig.h"
#include "engine/scene/Event.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ScriptRunner.h"

#include <string>
#include <vector>

namespace Quor::Program {

class AppFrames : public Engine::Testing::ScriptDriver {
public:
    explicit AppFrames(Engine::Testing::Harness& harness);

    double now() override;
    bool Screenshot(const std::filesystem::path& png) override;
    bool ScreenshotOf(const Engine::Node& node, const std::filesystem::path& png) override;
    std::string Snapshot() override { return _harness.Snapshot(); }
    std::string Dump() override { return _harness.SnapshotWithRects(); }
    std::vector<std::string> screens() override { return OpenScreens(); }
    // A quit request came, or the app has quit by itself (its quit dialog, the ban notice).
    bool quitRequested() override { return _quitStarted || ApplicationConfig::quitRequested(); }
    // Through the device's deep-link plug-in, as a link the device opens the app with.
    std::string DeepLink(const std::string& url) override;
    // `open editor SLOT`: the card editor on a local canvas slot; `open camera OUT` and
    // `open image-edit IN OUT`: the picture pages (PictureScreens.h).
    std::string Open(const std::string& what, const std::string& argument, const std::string& second) override;
    // `admin METHOD PATH BODY`: the server's admin call (AdminCall.h), once SetAdminAccess gave its way in.
    std::string Admin(const std::string& method, const std::string& path, const std::string& body) override;
    void SetAdminAccess(AdminAccess access) { _admin = std::move(access); }
    // The gradient picker for the editor's focused text; the bare window without one.
    std::string OpenGradient();

    // Class names of the screens the scene manager has open, the one in front first: the front
    // popup, the other popups and windows (newest first), then the page.
    static std::vector<std::string> OpenScreens();

    // Starts the quit path (when no request did) and runs frames until it ends, at most
    // `timeout` wall-clock seconds.
    void Quit(double timeout = 15);
    // The quit path ended (or a second request cut it short).
    bool quitFinished() const;

    // For a signal handler (async-signal-safe): the next frame raises a quit request.
    static void RequestQuitFromSignal();

    Engine::Testing::Harness& harness() { return _harness; }

protected:
    // Turns a signal's request into the platform's quit event; each RunFrame calls it first.
    void PollSignals();

    Engine::Testing::Harness& _harness;

private:
    void OnQuitRequested();

    Engine::Subscription _quitRequest;
    AdminAccess _admin;
    bool _quitStarted = false;
    bool _quitForced = false;
};

} // namespace Quor::Program
