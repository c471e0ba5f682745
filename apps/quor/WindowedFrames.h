#pragma once
// Frames in the desktop window: the same frames as headless, on the real clock. Each frame
// takes the window's events (a new window size becomes the app's screen), runs the app's frame
// and lets the renderer repaint what changed since the frame shown (it tells which rectangles
// those are); only they are shown. Where the window's surface takes cairo's pixels as they are,
// the frame is drawn straight into it and nothing is copied; elsewhere it is drawn into a kept
// surface and the rectangles are uploaded. A frame in which nothing changed draws nothing and
// only waits for its turn, so an idle window costs next to nothing. Frames follow vsync when
// the driver has it, else a 60 Hz deadline.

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
        // Skips drawing frames in which nothing changed (off: every frame drawn whole).
        bool skipUnchanged = true;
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
    // Pixels repainted and shown (drawn in place or uploaded).
    std::int64_t pixelsUploaded() const { return _uploaded; }
    // Frames are drawn straight into the window's surface.
    bool drawsInPlace() const { return _inPlace; }
    Engine::Device::DesktopWindow& window() { return _window; }

private:
    void MakeSurface();
    void Pace(bool presentedOnVsync);

    Engine::Device::DesktopWindow& _window;
    Options _options;
    std::unique_ptr<Engine::Render::CairoSurface> _frame;
    Engine::Render::ScreenFrame _shown;
    bool _inPlace = false;
    std::chrono::steady_clock::time_point _due;
    std::chrono::steady_clock::time_point _lastPresent;
    std::int64_t _drawn = 0, _skipped = 0, _uploaded = 0;
};

} // namespace Quor::Program
