/*
 * Maps screen points onto the planes of rects, through a camera or, when it is null, with screen x
 * and y taken as world x and y. The functions build on each other: containment needs the local
 * point, which needs the world point, which needs the ray.
 */
#include "engine/scene/RectTransformUtility.h"

#include <cmath>

namespace Engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screen) {
    if (camera) return camera->ScreenPointToRay(screen);
    return {{screen.x, screen.y, -100000.0f}, {0, 0, 1}};
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (camera) return camera->WorldToScreenPoint(world).xy();
    return world.xy();
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const Camera* camera, Vector3& world) {
    const Ray ray = ScreenPointToRay(camera, screen);
    const Vector3 normal = rect.rotation() * Vector3{0, 0, -1};
    const Vector3 origin = rect.position();
    const float denom = Vector3::Dot(ray.direction, normal);
    if (std::fabs(denom) < 1e-6f) return false;
    // The normal's sign cancels out. Without a camera, an unrotated rect at z = 0 gives -100000 /
    // -1, so t = 100000.
    const float t = Vector3::Dot(origin - ray.origin, normal) / denom;
    world = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const Camera* camera, Vector2& local) {
    const Vector3 scale = rect.lossyScale();
    if (scale.x == 0 || scale.y == 0) return false; // a flattened rect has no local plane
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    // Back in local space, rotation and scale are undone, so the caller can compare the point with
    // the plain rect().
    local = rect.InverseTransformPoint(world).xy();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                        const Camera* camera) {
    Vector2 local;
    // A rect seen edge-on or scaled to zero contains no point.
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    const Rect r = rect.rect();
    // Edges inclusive, so taps on the boundary pixel still land.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

} // namespace Engine
