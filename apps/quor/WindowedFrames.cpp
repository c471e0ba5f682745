#include "apps/quor/WindowedFrames.h"

#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cstring>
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
    MakeSurfaces();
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

void WindowedFrames::MakeSurfaces() {
    _shown = std::make_unique<Engine::Render::CairoSurface>(_window.pixelWidth(), _window.pixelHeight());
    _next = std::make_unique<Engine::Render::CairoSurface>(_window.pixelWidth(), _window.pixelHeight());
    _wholeFrame = true;
}

Engine::Device::PixelRect WindowedFrames::ChangedArea(const Engine::Render::CairoSurface& now,
                                                      const Engine::Render::CairoSurface& before) {
    const int w = now.width(), h = now.height(), stride = Stride(now);
    const std::uint8_t* a = Pixels(now);
    const std::uint8_t* b = Pixels(before);
    const auto row = [&](const std::uint8_t* p, int y) { return p + static_cast<std::size_t>(y) * stride; };
    int top = 0;
    while (top < h && std::memcmp(row(a, top), row(b, top), static_cast<std::size_t>(w) * 4) == 0) ++top;
    if (top == h) return {};
    int bottom = h - 1;
    while (bottom > top && std::memcmp(row(a, bottom), row(b, bottom), static_cast<std::size_t>(w) * 4) == 0) --bottom;
    int left = w, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const auto* pa = reinterpret_cast<const std::uint32_t*>(row(a, y));
        const auto* pb = reinterpret_cast<const std::uint32_t*>(row(b, y));
        int x = 0;
        while (x < left && pa[x] == pb[x]) ++x;
        left = std::min(left, x);
        int r = w - 1;
        while (r > right && pa[r] == pb[r]) --r;
        right = std::max(right, r);
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

void WindowedFrames::RunFrame() {
    PollSignals();
    if (_window.PumpEvents()) {
        _harness.SetScreen(ScreenOf(_window));
        MakeSurfaces();
    }
    _harness.RunFrames(1);

    Engine::Render::SceneRenderer& renderer = Engine::Render::SharedSceneRenderer();
    const Engine::Color bg = _harness.mainCamera().backgroundColor();
    const Engine::Render::Rgba background{bg.r, bg.g, bg.b, 1};
    const std::uint64_t signature =
        renderer.ScreenSignature(_harness.scene(), _window.pixelWidth(), _window.pixelHeight(), background);
    bool presented = false;
    if (_wholeFrame || !_options.skipUnchanged || signature != _signature) {
        renderer.RenderScreen(_harness.scene(), *_next, background);
        const Engine::Device::PixelRect dirty = _wholeFrame
                                                    ? Engine::Device::PixelRect{0, 0, _next->width(), _next->height()}
                                                    : ChangedArea(*_next, *_shown);
        if (!dirty.empty()) {
            _window.Present(Pixels(*_next), Stride(*_next), dirty);
            _uploaded += static_cast<std::int64_t>(dirty.width) * dirty.height;
            presented = true;
        }
        std::swap(_next, _shown);
        _signature = signature;
        _wholeFrame = false;
        ++_drawn;
    } else {
        ++_skipped;
    }
    if (!presented && _window.exposed()) {
        _window.Present();
        presented = true;
    }
    Pace(presented && _window.vsync());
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
