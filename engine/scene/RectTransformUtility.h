#pragma once
// Mapping between screen pixels (origin bottom-left) and rect transforms. A null camera means a
// screen-space overlay, where world coordinates are screen pixels. The mapping fails (returns
// false) when the screen ray runs parallel to the rect's plane.

#include "engine/scene/Camera.h"
#include "engine/scene/Math.h"
#include "engine/scene/RectTransform.h"

namespace Engine {

class RectTransformUtility {
public:
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screen);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    // Where the screen point's ray meets the rect's plane, in world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                                   Vector3& world);
    // The same point in the rect's local space.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                                   Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);
};

} // namespace Engine
