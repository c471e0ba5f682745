#pragma once
// Frames in the desktop window: the same frames as headless, on the real clock. Each frame
// takes the window's events (a new window size becomes the app's screen), runs the app's frame
// and lets the renderer repaint what changed since the frame shown (it tells which rectangles
// those are); only they are shown. Where the window's surface takes cairo's pixels as they are,
// the frame is drawn straight into it and nothing is copied; elsewhere it is drawn into a kept
// surface and the rectangles are uploaded. A frame in which nothing changed draws nothing, and
// then, while no tween runs, no transfer is under way, no finger is down and no field is being
// edited, the loop sleeps until an event comes, work is posted to the main thread, a task's
// timed wait ends or, at the latest, an idle tick has passed (for what polls from frame to frame);
// so an idle window costs next to nothing. Otherwise frames follow vsync when the driver has
// it, else a 60 Hz deadline.

#include "apps/quor/AppFrames.h"
#include "engine/device/DesktopWindow.h"
#include "engine/render/CairoSurface.h"
#include "engine/render/SceneRenderer.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace Quor::Program {

class WindowedFrames final : public AppFrames {
public:
    struct Options {
        // Waits for the next frame's turn (off: as fast as possible, for benchmarks).
        bool pace = true;
        // Skips drawing frames in which nothing changed, and sleeps while the screen stands
        // still (off: every frame drawn whole).
        bool skipUnchanged = true;
        // The longest sleep of an idle window, in seconds: tasks waiting for a condition and
        // per-frame updates still get a frame this often.
        double idleTick = 0.1;
    };

    // The harness must have been made with the window's size as its screen.
    WindowedFrames(Engine::Device::DesktopWindow& window, Engine::Testing::Harness& harness)
        : WindowedFrames(window, harness, Options{}) {}
    WindowedFrames(Engine::Device::DesktopWindow& window, Engine::Testing::Harness& harness, Options options);

    void RunFrame() override;

    // The screen a window of this size shows the app.
    static Engine::ScreenInfo ScreenOf(const Engine::Device::DesktopWindow& window);
    std::int64_t framesDrawn() const { return _drawn; }
    std::int64_t framesSkipped() const { return _skipped; }
    // Sleeps of an idle window so far.
    std::int64_t idleWaits() const { return _idleWaits; }
    // Pixels repainted and shown (drawn in place or uploaded).
    std::int64_t pixelsUploaded() const { return _uploaded; }
    // Frames are drawn straight into the window's surface.
    bool drawsInPlace() const { return _inPlace; }
    Engine::Device::DesktopWindow& window() { return _window; }

private:
    void MakeSurface();
    void Pace(bool presentedOnVsync);
    // How long the loop may sleep after a frame that showed nothing new; 0: not at all.
    double IdleTime();

    Engine::Device::DesktopWindow& _window;
    Options _options;
    std::unique_ptr<Engine::Render::CairoSurface> _frame;
    Engine::Render::ScreenFrame _shown;
    bool _inPlace = false;
    std::chrono::steady_clock::time_point _due;
    std::chrono::steady_clock::time_point _lastPresent;
    std::int64_t _drawn = 0, _skipped = 0, _uploaded = 0, _idleWaits = 0;
    // Work posted from other threads ends a sleep.
    std::shared_ptr<void> _wakeOnPost;
};

} // namespace Quor::Program
