#pragma once
// Rectangle geometry of rect transforms against the screen and against each other. Screen points
// are pixels with the origin at the bottom left; corners are bottom-left, top-left, top-right,
// bottom-right, mapped to the screen through the main camera (world units are screen pixels
// when there is none).

#include "engine/scene/Camera.h"
#include "engine/scene/Math.h"
#include "engine/scene/RectTransform.h"

namespace Quor {
struct EdgeDistance {
    float left = 0, right = 0, top = 0, bottom = 0;
};
} // namespace Quor

struct RectTransformExtensions {
    RectTransformExtensions() = delete;

    // Steps ScaleMaximumToScreen takes at most, for a reference that never leaves the screen.
    static constexpr int MaxScaleSteps = 1000;

    static void SetAnchoredPositionX(Engine::RectTransform& thisValue, float x);
    static void SetAnchoredPositionY(Engine::RectTransform& thisValue, float y);
    static void SetDeltaSizeX(Engine::RectTransform& thisValue, float x);
    static void SetDeltaSizeY(Engine::RectTransform& thisValue, float y);
    // Changes the pivot without moving the rectangle on screen; null does nothing.
    static void SetPivot(Engine::RectTransform* rectTransform, Engine::Vector2 pivot);
    static void SetPivot(Engine::RectTransform* rectTransform, float x, float y) {
        SetPivot(rectTransform, Engine::Vector2{x, y});
    }
    static void ScaleMaximumToScreen(Engine::RectTransform& zoomObject, Engine::RectTransform& baseOnThisObject,
                                     float paddingX = 0, float paddingY = 0);
    static void ScaleMaximumToScreen(Engine::RectTransform& zoomObject, float zoom);
    static bool IsAllCornerInScreen(const Engine::RectTransform& thisval, const Engine::Camera* camera,
                                    float paddingX = 0, float paddingY = 0);
    static Quor::EdgeDistance DistanceFromEdgeToScreen(const Engine::RectTransform& thisval);
    static bool IsInside(const Engine::RectTransform& thisval, const Engine::RectTransform& target);
    static bool IsInsideByCamera(const Engine::RectTransform& thisval, const Engine::RectTransform& target,
                                 float paddingX = 0, float paddingY = 0);
    static bool IsOverlap(const Engine::RectTransform& thisval, const Engine::RectTransform& target, float paddingX = 0,
                          float paddingY = 0);
    static void ClampLocalPositionToInside(Engine::RectTransform& thisval, const Engine::RectTransform& target);
    static Engine::Vector2 GetPivotFromScreenPoint(const Engine::RectTransform& thisval, Engine::Vector2 screenPoint);
    static Engine::Vector2 RealSize(const Engine::RectTransform& thisval);
    static void PasteComponentValuesTo(const Engine::RectTransform& source, Engine::RectTransform& destination);

    // World point to screen pixels through camera (identity without one).
    static Engine::Vector2 ToScreen(const Engine::Camera* camera, Engine::Vector3 world);
    static std::array<Engine::Vector2, 4> ScreenCorners(const Engine::RectTransform& rt, const Engine::Camera* camera);
};
