#pragma once
// Frames in the desktop window: the same frames as headless, on the real clock. Each frame
// takes the window's events (a new window size becomes the app's screen), runs the app's frame
// and, when anything drawn changed (the renderer's signature of the scene), draws it with
// cairo, uploads the rectangle that differs from the frame shown and presents it. A frame in
// which nothing changed draws nothing and only waits for its turn, so an idle window costs
// next to nothing. Frames follow vsync when the driver has it, else a 60 Hz deadline.

#include "apps/quor/AppFrames.h"
#include "engine/device/DesktopWindow.h"
#include "engine/render/CairoSurface.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace Quor::Program {

class WindowedFrames final : public AppFrames {
public:
    struct Options {
        // Waits for the next frame's turn (off: as fast as possible, for benchmarks).
        bool pace = true;
        // Skips drawing frames whose signature did not change.
        bool skipUnchanged = true;
    };

    // The harness must have been made with the window's size as its screen.
    WindowedFrames(Engine::Device::DesktopWindow& window, Engine::Testing::Harness& harness)
        : WindowedFrames(window, harness, Options{}) {}
    WindowedFrames(Engine::Device::DesktopWindow& window, Engine::Testing::Harness& harness, Options options);

    void RunFrame() override;

    // The screen a window of this size shows the app.
    static Engine::ScreenInfo ScreenOf(const Engine::Device::DesktopWindow& window);
    // The pixels of `now` that differ from `before` (same size), as one rectangle.
    static Engine::Device::PixelRect ChangedArea(const Engine::Render::CairoSurface& now,
                                                 const Engine::Render::CairoSurface& before);

    std::int64_t framesDrawn() const { return _drawn; }
    std::int64_t framesSkipped() const { return _skipped; }
    std::int64_t pixelsUploaded() const { return _uploaded; }
    Engine::Device::DesktopWindow& window() { return _window; }

private:
    void MakeSurfaces();
    void Draw();
    void Pace(bool presentedOnVsync);

    Engine::Device::DesktopWindow& _window;
    Options _options;
    std::unique_ptr<Engine::Render::CairoSurface> _shown, _next;
    std::uint64_t _signature = 0;
    bool _wholeFrame = true;
    std::chrono::steady_clock::time_point _due;
    std::chrono::steady_clock::time_point _lastPresent;
    std::int64_t _drawn = 0, _skipped = 0, _uploaded = 0;
};

} // namespace Quor::Program
