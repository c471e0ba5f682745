#include "core/RectTransformExtensions.h"

#include "core/DisplayAdjuster.h"
#include "engine/scene/Screen.h"

#include <algorithm>
#include <cmath>

using Engine::Vector2;
using Engine::Vector3;

Vector2 RectTransformExtensions::ToScreen(const Engine::Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

std::array<Vector2, 4> RectTransformExtensions::ScreenCorners(const Engine::RectTransform& rt,
                                                              const Engine::Camera* camera) {
    const auto world = rt.GetWorldCorners();
    return {ToScreen(camera, world[0]), ToScreen(camera, world[1]), ToScreen(camera, world[2]),
            ToScreen(camera, world[3])};
}

void RectTransformExtensions::SetAnchoredPositionX(Engine::RectTransform& t, float x) {
    t.anchoredPosition({x, t.anchoredPosition().y});
}
void RectTransformExtensions::SetAnchoredPositionY(Engine::RectTransform& t, float y) {
    t.anchoredPosition({t.anchoredPosition().x, y});
}
void RectTransformExtensions::SetDeltaSizeX(Engine::RectTransform& t, float x) { t.sizeDelta({x, t.sizeDelta().y}); }
void RectTransformExtensions::SetDeltaSizeY(Engine::RectTransform& t, float y) { t.sizeDelta({t.sizeDelta().x, y}); }

void RectTransformExtensions::SetPivot(Engine::RectTransform* rt, Vector2 pivot) {
    if (!rt) return;
    const Vector2 d = rt->pivot() - pivot;
    const Engine::Rect r = rt->rect();
    const Vector3 scale = rt->localScale();
    const Vector3 offset = rt->rotation() * Vector3{r.width * d.x * scale.x, r.height * d.y * scale.y, 0};
    rt->pivot(pivot);
    rt->localPosition(rt->localPosition() - offset);
}

void RectTransformExtensions::ScaleMaximumToScreen(Engine::RectTransform& zoomObject,
                                                   Engine::RectTransform& baseOnThisObject, float paddingX,
                                                   float paddingY) {
    const Engine::Camera* camera = Engine::Camera::main();
    zoomObject.localScale({0.7f, 0.7f, 1});
    if (!IsAllCornerInScreen(baseOnThisObject, camera, paddingX, paddingY)) zoomObject.localScale({0, 0, 1});
    // Bounded: a reference that does not grow with the zoomed object would never leave.
    for (int step = 0; step < MaxScaleSteps && IsAllCornerInScreen(baseOnThisObject, camera, paddingX, paddingY);
         ++step)
        zoomObject.localScale(zoomObject.localScale() + Vector3{0.1f, 0.1f, 0});
}

void RectTransformExtensions::ScaleMaximumToScreen(Engine::RectTransform& zoomObject, float zoom) {
    zoomObject.localScale({zoom, zoom, 1});
}

bool RectTransformExtensions::IsAllCornerInScreen(const Engine::RectTransform& thisval, const Engine::Camera* camera,
                                                  float px, float py) {
    const auto c = ScreenCorners(thisval, camera);
    const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    return c[0].x > px && c[0].y > py && c[1].x > px && c[1].y < h - py && c[2].x < w - px && c[2].y < h - py &&
           c[3].x < w - px && c[3].y > py;
}

Quor::EdgeDistance RectTransformExtensions::DistanceFromEdgeToScreen(const Engine::RectTransform& thisval) {
    const auto c = ScreenCorners(thisval, Engine::Camera::main());
    const auto f = Quor::Core::DisplayAdjuster::screenSizeFactor();
    const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    return {-c[0].x * f.w, (c[2].x - w) * f.w, (c[1].y - h) * f.h, -c[3].y * f.h};
}

bool RectTransformExtensions::IsInside(const Engine::RectTransform& thisval, const Engine::RectTransform& target) {
    const Vector3 p = thisval.localPosition();
    const Engine::Rect r = target.rect();
    return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax();
}

bool RectTransformExtensions::IsInsideByCamera(const Engine::RectTransform& thisval,
                                               const Engine::RectTransform& target, float px, float py) {
    const Engine::Camera* camera = Engine::Camera::main();
    const auto a = ScreenCorners(thisval, camera);
    const auto b = ScreenCorners(target, camera);
    const float left = b[0].x + px, bottom = b[0].y + py, right = b[2].x - px, top = b[2].y - py;
    return std::all_of(a.begin(), a.end(),
                       [&](Vector2 p) { return p.x > left && p.x < right && p.y > bottom && p.y < top; });
}

bool RectTransformExtensions::IsOverlap(const Engine::RectTransform& thisval, const Engine::RectTransform& target,
                                        float px, float py) {
    const auto a = thisval.GetWorldCorners();
    const auto b = target.GetWorldCorners();
    const float aMinX = a[0].x, aMinY = a[0].y, aMaxX = a[2].x, aMaxY = a[2].y;
    const float bx = b[0].x - px * 0.5f, by = b[0].y - py * 0.5f;
    const float bw = (b[2].x - b[0].x) + 2 * px, bh = (b[2].y - b[0].y) + 2 * py;
    return aMinX < bx + bw && bx < aMaxX && aMinY < by + bh && by < aMaxY;
}

void RectTransformExtensions::ClampLocalPositionToInside(Engine::RectTransform& thisval,
                                                         const Engine::RectTransform& target) {
    const Engine::Rect r = target.rect();
    Vector3 p = thisval.localPosition();
    p.x = std::clamp(p.x, r.xMin(), r.xMax());
    p.y = std::clamp(p.y, r.yMin(), r.yMax());
    thisval.localPosition(p);
}

Vector2 RectTransformExtensions::GetPivotFromScreenPoint(const Engine::RectTransform& thisval, Vector2 screenPoint) {
    const Engine::Rect r = thisval.rect();
    if (r.width == 0 || r.height == 0) return {0.5f, 0.5f};
    Vector3 world{screenPoint.x, screenPoint.y, 0};
    if (const Engine::Camera* camera = Engine::Camera::main()) {
        // Intersect the camera ray with the rectangle's plane.
        const Engine::Ray ray = camera->ScreenPointToRay(screenPoint);
        const Vector3 normal = thisval.rotation() * Vector3{0, 0, 1};
        const float denom = Vector3::Dot(normal, ray.direction);
        if (std::fabs(denom) < 1e-6f) return {0.5f, 0.5f};
        const float t = Vector3::Dot(thisval.position() - ray.origin, normal) / denom;
        world = ray.GetPoint(t);
    }
    const Vector3 local = thisval.InverseTransformPoint(world);
    const Vector2 pivot = thisval.pivot();
    return {Engine::Clamp01(pivot.x + local.x / r.width), Engine::Clamp01(pivot.y + local.y / r.height)};
}

Vector2 RectTransformExtensions::RealSize(const Engine::RectTransform& thisval) {
    const auto c = ScreenCorners(thisval, Engine::Camera::main());
    return {std::fabs(c[2].x - c[0].x), std::fabs(c[1].y - c[3].y)};
}

void RectTransformExtensions::PasteComponentValuesTo(const Engine::RectTransform& source,
                                                     Engine::RectTransform& destination) {
    destination.sizeDelta(source.sizeDelta());
    destination.anchorMax(source.anchorMax());
    destination.anchorMin(source.anchorMin());
    destination.pivot(source.pivot());
    destination.localScale(source.localScale());
    destination.localRotation(source.localRotation());
    destination.anchoredPosition(source.anchoredPosition());
}
