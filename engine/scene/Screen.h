#pragma once
// Engine::Screen: the device screen as the app sees it: size in pixels, dpi, safe area and
// orientation. It lives with the scene because canvases and cameras measure against it; the
// device layer (a desktop window) and headless runs and tests set it (Configure).

#include "engine/scene/Math.h"

namespace Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct ScreenInfo {
    int width = 1920;
    int height = 1080;
    float dpi = 326;
    // Pixels, origin bottom-left; an empty rect means the whole screen.
    Rect safeArea{};
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};

class Screen {
public:
    static int width() { return State().width; }
    static int height() { return State().height; }
    static float dpi() { return State().dpi; }
    static Rect safeArea() {
        const ScreenInfo& s = State();
        return s.safeArea.width > 0 && s.safeArea.height > 0
                   ? s.safeArea
                   : Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    }
    static ScreenOrientation orientation() { return State().orientation; }
    static void Configure(const ScreenInfo& info) { State() = info; }
    static const ScreenInfo& info() { return State(); }

private:
    static ScreenInfo& State() {
        static ScreenInfo info;
        return info;
    }
};

} // namespace Engine
