#pragma once
// Where a node's rect lies on the screen, for tests that check what a user sees: nothing outside
// the screen, nothing on top of another part.

#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransformUtility.h"

namespace QuorTest {

// Left, bottom, right, top in screen pixels (origin bottom-left).
struct ScreenBox {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Overlaps(const ScreenBox& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
    bool Inside(float width, float height) const { return left >= 0 && bottom >= 0 && right <= width && top <= height; }
};

inline ScreenBox BoxOf(const Engine::Node& node) {
    const auto corners = node.rectTransform().GetWorldCorners();
    const Engine::Canvas* canvas = node.GetComponentInParent<Engine::Canvas>(true);
    const auto* camera = canvas ? canvas->eventCamera() : nullptr;
    const auto lo = Engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const auto hi = Engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    return {lo.x, lo.y, hi.x, hi.y};
}

} // namespace QuorTest
