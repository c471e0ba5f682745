/*
 * Moves a content rect within a view rect by drag, wheel, scrollbar, inertia or elastic return.
 * UpdateBounds brings both rects into the view's local space, and CalculateOffset turns those
 * bounds into the shift that would bring the content back to the view's edges, so bounds must be
 * fresh before offsets are taken. OnLateUpdate applies free movement, then compares position and
 * bounds with the snapshot from UpdatePrevData and on a difference updates the scrollbars and
 * fires onValueChanged. The same snapshot gives the drag velocity that inertia continues from.
 */
#include "engine/scene/ScrollRect.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/RectTransformUtility.h"

#include <cmath>
#include <limits>

namespace Engine {

namespace {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float originalTo = target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // True when the step reached or passed the target from either side; it then ends exactly on
    // the target with velocity 0.
    if ((originalTo - current > 0) == (output > originalTo)) {
        output = originalTo;
        velocity = dt > 0 ? (output - originalTo) / dt : 0;
    }
    return output;
}

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

} // namespace

RectTransform& ScrollRect::viewRect() const {
    if (RectTransform* v = _viewport.get()) return *v;
    return rectTransform();
}

void ScrollRect::horizontalScrollbar(Handle<Scrollbar> s) {
    _horizontalScrollbar = s;
    HookScrollbars();
}

void ScrollRect::verticalScrollbar(Handle<Scrollbar> s) {
    _verticalScrollbar = s;
    HookScrollbars();
}

void ScrollRect::HookScrollbars() {
    // Old subscriptions go first, so a replaced scrollbar stops driving the content. While
    // inactive none are made; OnEnabled hooks them again.
    _horizontalHook.Reset();
    _verticalHook.Reset();
    if (!isActiveAndEnabled()) return;
    if (Scrollbar* h = _horizontalScrollbar.get())
        _horizontalHook = h->onValueChanged.Subscribe([this](float v) { SetNormalizedPosition(v, 0); });
    if (Scrollbar* v = _verticalScrollbar.get())
        _verticalHook = v->onValueChanged.Subscribe([this](float value) { SetNormalizedPosition(value, 1); });
}

void ScrollRect::OnEnabled() {
    Component::OnEnabled();
    HookScrollbars();
    UpdateBounds();
    // Takes the snapshot after the bounds, so the next OnLateUpdate reports only what has changed
    // since enabling.
    UpdatePrevData();
}

void ScrollRect::OnDisabled() {
    Component::OnDisabled();
    _horizontalHook.Reset();
    _verticalHook.Reset();
    _dragging = false;
    _velocity = {};
}

double ScrollRect::DeltaTime() const {
    if (Runtime* r = Runtime::TryCurrent()) return r->time().unscaledDeltaTime();
    // Without a runtime no time passes, and OnLateUpdate then skips both movement and velocity
    // tracking.
    return 0;
}

void ScrollRect::UpdateBounds() {
    const RectTransform& view = viewRect();
    const Rect vr = view.rect();
    _viewBounds = {vr.min(), vr.max()};
    RectTransform* content = _content.get();
    if (!content) {
        _contentBounds = {};
        return;
    }
    const Matrix4x4 toView = view.worldToLocalMatrix() * content->localToWorldMatrix();
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{-lo.x, -lo.y};
    // All four corners are mapped, so a rotated or scaled content is measured by the box around it
    // in view space.
    for (const Vector3& corner : content->GetLocalCorners()) {
        const Vector2 p = toView.MultiplyPoint(corner).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view behaves as if it filled the view, placed by its pivot.
    Vector2 size = hi - lo, center = (lo + hi) * 0.5f;
    const Vector2 excess = _viewBounds.size() - size;
    const Vector2 pivot = content->pivot();
    // For a view from -50 to 50 and content from -50 to -10 with pivot 0, the excess is 60: the
    // center moves from -30 to 0 and the size becomes 100. Pivot 0 thus extends the box to the
    // right, pivot 1 to the left.
    for (int axis = 0; axis < 2; ++axis)
        if (Axis(excess, axis) > 0) {
            Axis(center, axis) -= Axis(excess, axis) * (Axis(pivot, axis) - 0.5f);
            Axis(size, axis) = Axis(_viewBounds.size(), axis);
        }
    _contentBounds = {center - size * 0.5f, center + size * 0.5f};
}

// Answers for the content as if already moved by delta. With a view of 0 to 100 and content of 0
// to 300, a delta of 20 leaves a gap at the left and gives -20. UpdateBounds makes the content at
// least as large as the view, so only one edge per axis can lie inside it. An axis that is
// switched off gives 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted) return offset;
    Vector2 lo = _contentBounds.min, hi = _contentBounds.max;
    if (_horizontal) {
        lo.x += delta.x;
        hi.x += delta.x;
        if (lo.x > _viewBounds.min.x)
            offset.x = _viewBounds.min.x - lo.x;
        else if (hi.x < _viewBounds.max.x)
            offset.x = _viewBounds.max.x - hi.x;
    }
    if (_vertical) {
        lo.y += delta.y;
        hi.y += delta.y;
        if (hi.y < _viewBounds.max.y)
            offset.y = _viewBounds.max.y - hi.y;
        else if (lo.y > _viewBounds.min.y)
            offset.y = _viewBounds.min.y - lo.y;
    }
    return offset;
}

// The further the pull, the less it yields, approaching viewSize: a pull of 100 in a view of 100
// gives about 35. The sign follows the pull.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize == 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A press stops content that is still gliding.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !_content) return;
    UpdateBounds();
    _pointerStartLocalCursor = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(),
                                                             _pointerStartLocalCursor);
    _contentStartPosition = _content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || !isActiveAndEnabled() || !_content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), local))
        return;
    UpdateBounds();
    // Measured from the start of the drag instead of adding up steps, so errors do not accumulate
    // and the content returns when the pointer does.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocalCursor);
    const Vector2 offset = CalculateOffset(position - _content->anchoredPosition());
    // Puts the content on the edge; the elastic case then lets part of the excess back. Dragged
    // 100 too far in a view of 100, offset is -100 and the content ends about 35 past the edge.
    position += offset;
    if (_movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, _viewBounds.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, _viewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !_content) return;
    UpdateBounds();
    Vector2 delta = e.delta;
    delta.y *= -1; // wheel up moves the content down
    // With a single scroll axis the stronger wheel direction drives it: a delta of (3, -1) on a
    // vertical list becomes (0, 3).
    if (_vertical && !_horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (_horizontal && !_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = _content->anchoredPosition() + delta * _scrollSensitivity;
    // Elastic content may leave the edge here; OnLateUpdate pulls it back.
    if (_movementType == MovementType::Clamped) position += CalculateOffset(position - _content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = _content.get();
    if (!content) return;
    const Vector2 current = content->anchoredPosition();
    // An axis that is switched off keeps its current value, whatever the caller computed for it.
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    if (position != current) {
        content->anchoredPosition(position);
        UpdateBounds();
    }
}

// 0 when the left edges meet, 1 when the right edges do: a view of 0 to 100 over content of -50 to
// 250 gives 50 / 200 = 0.25. Overstretched content gives values outside 0 to 1. Content that fits
// has no range to divide by and answers 0 or 1.
float ScrollRect::horizontalNormalizedPosition() const {
    const_cast<ScrollRect*>(this)->UpdateBounds();
    const float cs = _contentBounds.size().x, vs = _viewBounds.size().x;
    if (cs <= vs || Approximately(cs, vs)) return _viewBounds.min.x > _contentBounds.min.x ? 1.0f : 0.0f;
    return (_viewBounds.min.x - _contentBounds.min.x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() const {
    const_cast<ScrollRect*>(this)->UpdateBounds();
    const float cs = _contentBounds.size().y, vs = _viewBounds.size().y;
    if (cs <= vs || Approximately(cs, vs)) return _viewBounds.min.y > _contentBounds.min.y ? 1.0f : 0.0f;
    return (_viewBounds.min.y - _contentBounds.min.y) / (cs - vs);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = _content.get();
    if (!content) return;
    UpdateBounds();
    // The inverse of the getters. For a view of 0 to 100, content of -50 to 250 and value 0.75,
    // hidden is 200 and targetMin -150, so the content shifts by -100.
    const float hidden = Axis(_contentBounds.size(), axis) - Axis(_viewBounds.size(), axis);
    const float targetMin = Axis(_viewBounds.min, axis) - value * hidden;
    const float shift = targetMin - Axis(_contentBounds.min, axis);
    if (std::fabs(shift) > 0.01f) {
        Vector2 p = content->anchoredPosition();
        Axis(p, axis) += shift;
        content->anchoredPosition(p);
        // Otherwise inertia would carry the content away from the position just set.
        Axis(_velocity, axis) = 0;
        UpdateBounds();
    }
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    if (Scrollbar* h = _horizontalScrollbar.get()) {
        const float cs = _contentBounds.size().x;
        // The visible share, shrinking while overstretched: a view of 100 over 400 gives 0.25, and
        // 0.2 with an offset of 20.
        h->size(cs > 0 ? Clamp01((_viewBounds.size().x - std::fabs(offset.x)) / cs) : 1);
        // Setting it with notification would come back through the scrollbar hook into
        // SetNormalizedPosition.
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = _verticalScrollbar.get()) {
        const float cs = _contentBounds.size().y;
        v->size(cs > 0 ? Clamp01((_viewBounds.size().y - std::fabs(offset.y)) / cs) : 1);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    _prevPosition = _content ? _content->anchoredPosition() : Vector2{};
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
}

void ScrollRect::OnLateUpdate() {
    RectTransform* content = _content.get();
    if (!content) return;
    UpdateBounds();
    const float dt = static_cast<float>(DeltaTime());
    const Vector2 offset = CalculateOffset({});
    if (!_dragging && (offset != Vector2{} || _velocity != Vector2{}) && dt > 0) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Each axis chooses for itself: one past its edge springs back while the other may
            // still glide.
            if (_movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                float speed = Axis(_velocity, axis);
                Axis(position, axis) =
                    SmoothDamp(Axis(content->anchoredPosition(), axis),
                               Axis(content->anchoredPosition(), axis) + Axis(offset, axis), speed, _elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                Axis(_velocity, axis) = speed;
            } else if (_inertia) {
                // The power makes the decay independent of frame rate: at a rate of 0.25, two
                // frames of half a second halve the speed twice, as one full second quarters it.
                // Speeds below 1 are then cut to 0 so that the glide ends.
                Axis(_velocity, axis) *= std::pow(_decelerationRate, dt);
                if (std::fabs(Axis(_velocity, axis)) < 1) Axis(_velocity, axis) = 0;
                Axis(position, axis) += Axis(_velocity, axis) * dt;
            } else {
                Axis(_velocity, axis) = 0;
            }
        }
        if (_movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (_dragging && _inertia && dt > 0) {
        const Vector2 newVelocity = (content->anchoredPosition() - _prevPosition) / dt;
        // Blends in new speed by dt * 10, 20% for a frame of 0.02 s, so one jerky frame does not
        // decide the throw. OnEndDrag leaves the velocity for inertia to use.
        _velocity = Vector2::Lerp(_velocity, newVelocity, std::min(1.0f, dt * 10));
    }
    if (_viewBounds != _prevViewBounds || _contentBounds != _prevContentBounds ||
        content->anchoredPosition() != _prevPosition) {
        UpdateScrollbars(offset);
        onValueChanged.Invoke(normalizedPosition());
        // Comes after the event, so a SetNormalizedPosition made by a listener is part of the
        // snapshot and not reported again next frame.
        UpdatePrevData();
    }
}

// Scene::Instantiate relies on this to point a copied scroll rect at its own copied parts; a new
// handle field must be listed here too.
void ScrollRect::VisitReferences(ReferenceVisitor& v) {
    v(_content);
    v(_viewport);
    v(_horizontalScrollbar);
    v(_verticalScrollbar);
}

} // namespace Engine
