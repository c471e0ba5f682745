/*
 * Builds tweens that drive one property of a scene component. Most factories pass a getter and a
 * setter to a shared helper that wraps them in a value tween; rotations have their own tween
 * class, and shakes pair a callback that captures the origin with one that applies an offset to
 * it. Components are held by raw pointer, so each tween gets a target whose liveness test guards
 * that pointer. Replacing the target with SetTarget replaces the test too, and the new one must
 * then cover the component's lifetime.
 */
#include "engine/tween/SceneTweens.h"

#include "engine/tween/SlerpPath.h"

#include <cmath>

namespace Engine {

namespace {

// Rotation tweens need start state the generic value tween does not keep.
class RotateTween final : public Tween {
public:
    RotateTween(RectTransform& rt, Vector3 euler, bool relative, double duration)
        : Tween(duration), _rt(&rt), _euler(euler), _relative(relative) {}

protected:
    // Runs again after a Restart, by which time Rewind has applied progress 0, so the same
    // starting orientation is read back.
    void Startup() override {
        _start = _rt->localRotation();
        _path = SlerpPath(_start, Quaternion::Euler(_euler));
    }
    void ApplyProgress(float t) override {
        // Scaling the angles keeps whole turns: 360 degrees at t = 0.5 is a half turn, whereas a
        // 360 degree end orientation equals the start and would leave the arc nothing to cover.
        if (_relative)
            _rt->localRotation(_start * Quaternion::Euler(_euler * t));
        else
            _rt->localRotation(_path.At(t));
    }

private:
    RectTransform* _rt; // kept alive by the target test
    Vector3 _euler;
    bool _relative;
    Quaternion _start;
    SlerpPath _path;
};

template <class T, class C, class G, class S>
std::shared_ptr<ValueTween<T>> Make(C& component, G get, S set, T to, double duration) {
    C* c = &component; // the target's liveness test guards every later use
    auto t = Tweens::To<T>([c, get] { return (c->*get)(); }, [c, set](const T& v) { (c->*set)(v); }, to, duration);
    // SetTarget returns a plain Tween&, so it is not chained: t keeps its ValueTween type and
    // callers can still use From or SetRelative.
    t->SetTarget(SceneTweens::TargetOf(component));
    return t;
}

} // namespace

Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpPath(a, b).At(t); }

TweenTarget SceneTweens::TargetOf(const Object& object) {
    // A weak reference, so a running tween does not prolong the object's life. An object that no
    // shared_ptr owns yields an expired one, and its target counts as gone from the start.
    std::weak_ptr<const Object> life = object.weak_from_this();
    const Object* raw = &object;
    // The expiry check has to come first: it short-circuits, so raw is not dereferenced once the
    // object has been freed.
    return {TweenKeyOf(raw), [life, raw] { return !life.expired() && !raw->destroyed(); }};
}

std::shared_ptr<ValueTween<Vector3>> SceneTweens::LocalScale(RectTransform& rt, Vector3 to, double duration) {
    using G = Vector3 (RectTransform::*)() const;
    using S = void (RectTransform::*)(Vector3);
    // Getter and setter share one name, so the casts to G and S pick the overload; the other
    // factories built on Make do the same.
    return Make<Vector3>(rt, G(&RectTransform::localScale), S(&RectTransform::localScale), to, duration);
}

std::shared_ptr<ValueTween<Vector3>> SceneTweens::LocalScale(RectTransform& rt, float uniform, double duration) {
    return LocalScale(rt, Vector3{uniform, uniform, uniform}, duration);
}

TweenPtr SceneTweens::LocalRotateBy(RectTransform& rt, Vector3 eulerDelta, double duration) {
    auto t = TweenManager::Instance().Add(std::make_shared<RotateTween>(rt, eulerDelta, true, duration));
    t->SetTarget(TargetOf(rt));
    return t;
}

// Takes the short way round: from 0 to 350 degrees about one axis it turns 10 degrees backwards.
// Use LocalRotateBy when the direction or the number of turns matters.
TweenPtr SceneTweens::LocalRotateTo(RectTransform& rt, Vector3 euler, double duration) {
    auto t = TweenManager::Instance().Add(std::make_shared<RotateTween>(rt, euler, false, duration));
    t->SetTarget(TargetOf(rt));
    return t;
}

std::shared_ptr<ValueTween<Vector3>> SceneTweens::LocalMove(RectTransform& rt, Vector3 to, double duration) {
    using G = Vector3 (RectTransform::*)() const;
    using S = void (RectTransform::*)(Vector3);
    return Make<Vector3>(rt, G(&RectTransform::localPosition), S(&RectTransform::localPosition), to, duration);
}

std::shared_ptr<ValueTween<Vector2>> SceneTweens::AnchorPos(RectTransform& rt, Vector2 to, double duration) {
    using G = Vector2 (RectTransform::*)() const;
    using S = void (RectTransform::*)(Vector2);
    return Make<Vector2>(rt, G(&RectTransform::anchoredPosition), S(&RectTransform::anchoredPosition), to, duration);
}

// Reads and writes position rather than localPosition, so the start value is in the same space as
// worldTo.
std::shared_ptr<ValueTween<Vector3>> SceneTweens::Move(RectTransform& rt, Vector3 worldTo, double duration) {
    using G = Vector3 (RectTransform::*)() const;
    using S = void (RectTransform::*)(Vector3);
    return Make<Vector3>(rt, G(&RectTransform::position), S(&RectTransform::position), worldTo, duration);
}

std::shared_ptr<ValueTween<Vector2>> SceneTweens::SizeDelta(RectTransform& rt, Vector2 to, double duration) {
    using G = Vector2 (RectTransform::*)() const;
    using S = void (RectTransform::*)(Vector2);
    return Make<Vector2>(rt, G(&RectTransform::sizeDelta), S(&RectTransform::sizeDelta), to, duration);
}

// The two sizes are plain fields, not accessor pairs, so Make does not fit; one Vector2 tween
// keeps them in step.
std::shared_ptr<ValueTween<Vector2>> SceneTweens::PreferredSize(LayoutElement& element, Vector2 to, double duration) {
    LayoutElement* e = &element;
    auto t = Tweens::To<Vector2>(
        [e] {
            return Vector2{e->preferredWidth, e->preferredHeight};
        },
        [e](const Vector2& v) {
            e->preferredWidth = v.x;
            e->preferredHeight = v.y;
        },
        to, duration);
    t->SetTarget(TargetOf(element));
    return t;
}

std::shared_ptr<ValueTween<float>> SceneTweens::Fade(CanvasGroup& group, float to, double duration) {
    using G = float (CanvasGroup::*)() const;
    using S = void (CanvasGroup::*)(float);
    return Make<float>(group, G(&CanvasGroup::alpha), S(&CanvasGroup::alpha), to, duration);
}

std::shared_ptr<ValueTween<Color>> SceneTweens::ColorTo(Graphic& graphic, Color to, double duration) {
    using G = Color (Graphic::*)() const;
    using S = void (Graphic::*)(Color);
    return Make<Color>(graphic, G(&Graphic::color), S(&Graphic::color), to, duration);
}

// The setter reads the colour afresh on each write and changes only its alpha, so red, green and
// blue set by other code meanwhile survive. ColorTo writes all four channels, so when both run on
// one graphic the later write decides the alpha.
std::shared_ptr<ValueTween<float>> SceneTweens::FadeGraphic(Graphic& graphic, float alpha, double duration) {
    Graphic* g = &graphic;
    auto t = Tweens::To<float>([g] { return g->color().a; }, [g](const float& a) { g->color(g->color().WithAlpha(a)); },
                               alpha, duration);
    t->SetTarget(TargetOf(graphic));
    return t;
}

// Nothing is clamped here: with OutBack, a tween from 0 to 1 passes about 1.1 to the setter on its
// way.
std::shared_ptr<ValueTween<float>> SceneTweens::FillAmount(Image& image, float to, double duration) {
    using G = float (Image::*)() const;
    using S = void (Image::*)(float);
    return Make<float>(image, G(&Image::fillAmount), S(&Image::fillAmount), to, duration);
}

std::shared_ptr<ShakeTween> SceneTweens::ShakePosition(RectTransform& rt, ShakeOptions options) {
    RectTransform* r = &rt;
    // Shared by both callbacks: the capture fills it at startup and the apply reads it. Offsets
    // are added to this fixed origin, not to the current position, so they do not accumulate and a
    // zero offset restores the start.
    auto origin = std::make_shared<Vector3>();
    auto t = std::make_shared<ShakeTween>(
        options, [r, origin](const Vector3& offset) { r->localPosition(*origin + offset); },
        [r, origin] { *origin = r->localPosition(); });
    t->SetTarget(TargetOf(rt));
    return TweenManager::Instance().Add(t);
}

// Works like ShakePosition, but the offset is read as Euler angles and multiplied on the right, so
// it turns about the local axes of the captured orientation. A strength of (0, 0, 5) swings about
// z alone, by 5 degrees at most.
std::shared_ptr<ShakeTween> SceneTweens::ShakeRotation(RectTransform& rt, ShakeOptions options) {
    RectTransform* r = &rt;
    auto origin = std::make_shared<Quaternion>();
    auto t = std::make_shared<ShakeTween>(
        options, [r, origin](const Vector3& offset) { r->localRotation(*origin * Quaternion::Euler(offset)); },
        [r, origin] { *origin = r->localRotation(); });
    t->SetTarget(TargetOf(rt));
    return TweenManager::Instance().Add(t);
}

} // namespace Engine
