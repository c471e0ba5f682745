/*
 * Accepts a touch when its screen point, carried onto the rectangle's plane in world space, lies
 * inside the collider.
 */
#include "card/canvas/RaycastTarget2D.h"

#include "engine/scene/RectTransformUtility.h"

namespace Quor {

bool RaycastTarget2D::IsRaycastLocationValid(Engine::Vector2 screen, const Engine::Camera* eventCamera) const {
    const Engine::Collider2D* collider = _collider2D.get();
    if (!collider) return true;
    const Engine::Ray ray = Engine::RectTransformUtility::ScreenPointToRay(eventCamera, screen);
    Engine::Vector3 world;
    // If the point can't be projected onto the plane, the ray's origin is tested instead.
    if (!Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rectTransform(), screen, eventCamera, world))
        world = ray.origin;
    return collider->OverlapPoint(world.xy());
}

void RaycastTarget2D::VisitReferences(Engine::ReferenceVisitor& v) {
    Engine::Graphic::VisitReferences(v);
    v(_collider2D);
}

} // namespace Quor
