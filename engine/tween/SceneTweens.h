#pragma once
// Tweens of scene objects: rect transforms (scale, rotation, positions, size), layout elements
// (preferred size), canvas groups,
// graphics (colour), images (fill amount). Each tween targets the component it moves (change it
// with SetTarget) and dies with it. Values are read when the tween starts, after its delay.

#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/LayoutGroup.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

template <>
struct TweenLerp<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

// Spherical interpolation along the shorter arc.
Quaternion Slerp(Quaternion a, Quaternion b, float t);

class SceneTweens {
public:
    // A target keyed by the object, alive while it is not destroyed.
    static TweenTarget TargetOf(const Object& object);

    static std::shared_ptr<ValueTween<Vector3>> LocalScale(RectTransform& rt, Vector3 to, double duration);
    static std::shared_ptr<ValueTween<Vector3>> LocalScale(RectTransform& rt, float uniform, double duration);
    // Adds the Euler angles about the object's own local axes (a full turn is a full turn).
    static TweenPtr LocalRotateBy(RectTransform& rt, Vector3 eulerDelta, double duration);
    // To the local orientation of these Euler angles by the shortest rotation.
    static TweenPtr LocalRotateTo(RectTransform& rt, Vector3 euler, double duration);
    static std::shared_ptr<ValueTween<Vector3>> LocalMove(RectTransform& rt, Vector3 to, double duration);
    static std::shared_ptr<ValueTween<Vector2>> AnchorPos(RectTransform& rt, Vector2 to, double duration);
    static std::shared_ptr<ValueTween<Vector3>> Move(RectTransform& rt, Vector3 worldTo, double duration);
    static std::shared_ptr<ValueTween<Vector2>> SizeDelta(RectTransform& rt, Vector2 to, double duration);
    // Preferred width and height together.
    static std::shared_ptr<ValueTween<Vector2>> PreferredSize(LayoutElement& element, Vector2 to, double duration);
    static std::shared_ptr<ValueTween<float>> Fade(CanvasGroup& group, float to, double duration);
    static std::shared_ptr<ValueTween<Color>> ColorTo(Graphic& graphic, Color to, double duration);
    static std::shared_ptr<ValueTween<float>> FadeGraphic(Graphic& graphic, float alpha, double duration);
    static std::shared_ptr<ValueTween<float>> FillAmount(Image& image, float to, double duration);
    // Offsets of the local position / rotation (Euler degrees) around where they were at the start.
    static std::shared_ptr<ShakeTween> ShakePosition(RectTransform& rt, ShakeOptions options);
    static std::shared_ptr<ShakeTween> ShakeRotation(RectTransform& rt, ShakeOptions options);
};

} // namespace Engine
