#include "apps/quor/WindowedFrames.h"

#include "api/net/CurlMulti.h"
#include "engine/runtime/FrameDemand.h"
#include "engine/scene/Input.h"
#include "engine/scene/InputField.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <thread>

namespace Quor::Program {

namespace {

constexpr auto kFrameInterval = std::chrono::microseconds(16667);

int Stride(const Engine::Render::CairoSurface& s) { return cairo_image_surface_get_stride(s.native()); }
const std::uint8_t* Pixels(const Engine::Render::CairoSurface& s) { return cairo_image_surface_get_data(s.native()); }

} // namespace

WindowedFrames::WindowedFrames(Engine::Device::DesktopWindow& window, Engine::Testing::Harness& harness,
                               Options options)
    : AppFrames(harness), _window(window), _options(options), _due(std::chrono::steady_clock::now()) {
    MakeSurface();
    _wakeOnPost = Engine::WakeOnMainThreadPost([&window] { window.Wake(); });
}

Engine::ScreenInfo WindowedFrames::ScreenOf(const Engine::Device::DesktopWindow& window) {
    Engine::ScreenInfo screen;
    screen.width = window.pixelWidth();
    screen.height = window.pixelHeight();
    screen.dpi = window.dpi();
    screen.orientation =
        screen.width >= screen.height ? Engine::ScreenOrientation::LandscapeLeft : Engine::ScreenOrientation::Portrait;
    return screen;
}

void WindowedFrames::MakeSurface() {
    const int w = _window.pixelWidth(), h = _window.pixelHeight();
    if (std::uint8_t* pixels = _window.framePixels()) {
        _frame = std::make_unique<Engine::Render::CairoSurface>(
            Engine::Render::CairoSurface::Over(pixels, w, h, _window.frameStride()));
        _inPlace = true;
    } else {
        _frame = std::make_unique<Engine::Render::CairoSurface>(w, h);
        _inPlace = false;
    }
    _shown.Invalidate();
}

void WindowedFrames::RunFrame() {
    PollSignals();
    if (_window.PumpEvents()) {
        _harness.SetScreen(ScreenOf(_window));
        MakeSurface();
    }
    _harness.RunFrames(1);

    const Engine::Color bg = _harness.mainCamera().backgroundColor();
    if (!_options.skipUnchanged) _shown.Invalidate();
    const Engine::Render::ScreenUpdate update =
        Engine::Render::SharedSceneRenderer().UpdateScreen(_harness.scene(), *_frame, _shown, {bg.r, bg.g, bg.b, 1});
    bool presented = false;
    if (!update.empty()) {
        if (_inPlace)
            _window.ShowDrawn(update.rects);
        else
            _window.Present(Pixels(*_frame), Stride(*_frame), update.rects);
        _uploaded += update.pixels();
        presented = true;
        ++_drawn;
    } else {
        ++_skipped;
    }
    if (!presented && _window.exposed()) {
        _window.Present();
        presented = true;
    }
    if (!presented && _options.pace && _options.skipUnchanged) {
        if (const double idle = IdleTime(); idle > 0) {
            _window.WaitForEvent(idle);
            ++_idleWaits;
            _due = std::chrono::steady_clock::now();
            return;
        }
    }
    Pace(presented && _window.vsync());
}

double WindowedFrames::IdleTime() {
    // Tweens step every frame, transfers are pumped by frames, a finger held still may become a
    // long press, and an edited field answers every key: those need the next frame on time.
    if (Engine::TweenManager::Instance().activeCount() > 0) return 0;
    if (Quor::Net::Http::CurlMulti::Instance().runningCount() > 0) return 0;
    if (Engine::Input::touchCount() > 0 || Engine::InputField::current()) return 0;
    const double idle = std::min(_options.idleTick, Engine::SecondsUntilDue(_harness.runtime()));
    // Not worth a sleep of its own when the next frame is due about then anyway.
    return idle > std::chrono::duration<double>(kFrameInterval).count() ? idle : 0;
}

void WindowedFrames::Pace(bool presentedOnVsync) {
    if (!_options.pace) return;
    const auto now = std::chrono::steady_clock::now();
    if (presentedOnVsync) {
        // A present that waited for the display paces the loop; one that came back at once (a
        // driver that only claims vsync) leaves it to the deadline.
        const bool waited = now - _lastPresent >= kFrameInterval / 2;
        _lastPresent = now;
        if (waited) {
            _due = now;
            return;
        }
    }
    _due += kFrameInterval;
    if (_due < now) {
        _due = now; // behind: do not rush to catch up
        return;
    }
    std::this_thread::sleep_until(_due);
}

} // namespace Quor::Program
