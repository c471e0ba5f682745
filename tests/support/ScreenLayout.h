#pragma once
// What a screen shows, measured as the user meets it: nodes' rects in screen pixels (origin
// bottom-left, y up), whether a label's text fits its rect, and the drawn frame's pixels for the
// contrast of a label against what lies under it. Tests that check nothing lies outside the
// screen or on top of another part, and the layout check over every screen, measure with it.
// Header-only; needs the scene renderer (Engine::Render::InstallSceneRendering) for the frame and
// the text measurer.

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/render/Image.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/RectTransformUtility.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Text.h"
#include "engine/testing/Harness.h"

namespace QuorTest::Layout {

struct Rect {
    float left = 0, bottom = 0, right = 0, top = 0;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
    float centerY() const { return (top + bottom) / 2; }
    // Sharing more than a seam (a pixel unless told).
    bool Overlaps(const Rect& o, float seam = 1) const {
        return std::min(right, o.right) - std::max(left, o.left) > seam &&
               std::min(top, o.top) - std::max(bottom, o.bottom) > seam;
    }
    bool Inside(const Rect& o, float slack = 1) const {
        return left >= o.left - slack && right <= o.right + slack && bottom >= o.bottom - slack && top <= o.top + slack;
    }
    bool Empty() const { return right - left <= 0 || top - bottom <= 0; }
    Rect Intersect(const Rect& o) const {
        return {std::max(left, o.left), std::max(bottom, o.bottom), std::min(right, o.right), std::min(top, o.top)};
    }
    friend std::ostream& operator<<(std::ostream& out, const Rect& r) {
        return out << "[" << r.left << ", " << r.bottom << " .. " << r.right << ", " << r.top << "]";
    }
};

inline Rect ScreenRectOf(const Engine::Node& node) {
    const auto corners = node.rectTransform().GetWorldCorners();
    const Engine::Canvas* canvas = node.GetComponentInParent<Engine::Canvas>(true);
    const Engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& corner : corners) {
        const Engine::Vector2 p = Engine::RectTransformUtility::WorldToScreenPoint(camera, corner);
        r.left = std::min(r.left, p.x);
        r.right = std::max(r.right, p.x);
        r.bottom = std::min(r.bottom, p.y);
        r.top = std::max(r.top, p.y);
    }
    return r;
}

inline Rect ScreenRect() {
    return {0, 0, static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())};
}

// The text on one line inside its rect's width, and its lines inside its rect's height.
inline bool FitsOneLine(const Engine::TextLabel& label) {
    return label.preferredWidth() <= label.rectTransform().rect().width + 0.5f;
}
inline bool FitsItsRect(const Engine::TextLabel& label) {
    return label.preferredHeight() <= label.rectTransform().rect().height + 0.5f;
}

// The screen as drawn now.
inline Engine::Render::Image Frame(Engine::Testing::Harness& harness) {
    const Engine::Color bg = harness.mainCamera().backgroundColor();
    return Engine::Render::SharedSceneRenderer().RenderScreen(harness.scene(), Engine::Screen::width(),
                                                              Engine::Screen::height(), {bg.r, bg.g, bg.b, 1});
}

// WCAG contrast ratio of two opaque colours, 1 (none) to 21.
inline double Contrast(Engine::Render::Rgba8 a, Engine::Render::Rgba8 b) {
    auto luminance = [](Engine::Render::Rgba8 c) {
        auto channel = [](std::uint8_t v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Within a rect of the frame (a button): the ground is the colour at its inner edge, the ink
// the pixel that stands out most from it; their contrast says whether a label there reads.
inline double InkContrast(const Engine::Render::Image& frame, const Rect& r) {
    auto at = [&](float x, float yUp) {
        const int px = std::clamp(static_cast<int>(x), 0, frame.width() - 1);
        const int py = std::clamp(frame.height() - 1 - static_cast<int>(yUp), 0, frame.height() - 1);
        return frame.GetPixel(px, py);
    };
    const Engine::Render::Rgba8 ground = at(r.left + 4, r.centerY());
    double best = 1;
    for (float y = r.bottom + 2; y < r.top - 2; y += 1)
        for (float x = r.left + 2; x < r.right - 2; x += 1) best = std::max(best, Contrast(ground, at(x, y)));
    return best;
}

// The bounds of what stands out from the ground (the colour at the rect's inner left edge) inside
// a rect of the frame: the glyphs of a label; an empty rect when nothing does.
inline Rect InkBounds(const Engine::Render::Image& frame, const Rect& r, double minContrast = 1.5) {
    auto at = [&](int x, int yUp) { return frame.GetPixel(x, frame.height() - 1 - yUp); };
    const int x0 = std::clamp(static_cast<int>(r.left) + 1, 0, frame.width() - 1);
    const int x1 = std::clamp(static_cast<int>(r.right) - 1, 0, frame.width() - 1);
    const int y0 = std::clamp(static_cast<int>(r.bottom) + 1, 0, frame.height() - 1);
    const int y1 = std::clamp(static_cast<int>(r.top) - 1, 0, frame.height() - 1);
    const Engine::Render::Rgba8 ground = at(x0, (y0 + y1) / 2);
    Rect ink{1e9f, 1e9f, -1e9f, -1e9f};
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (Contrast(ground, at(x, y)) >= minContrast) {
                ink.left = std::min(ink.left, static_cast<float>(x));
                ink.right = std::max(ink.right, static_cast<float>(x + 1));
                ink.bottom = std::min(ink.bottom, static_cast<float>(y));
                ink.top = std::max(ink.top, static_cast<float>(y + 1));
            }
    return ink.left > ink.right ? Rect{} : ink;
}

} // namespace QuorTest::Layout
