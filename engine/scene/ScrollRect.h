#pragma once
// ScrollRect: a content rect dragged inside a viewport, horizontally and/or vertically, with
// unrestricted, elastic or clamped edges and optional inertia. Each late update it settles
// elastic overshoot, applies inertia, syncs the scrollbars and, whenever the content or the
// bounds moved during the frame, invokes onValueChanged with the normalised position (so a
// position set during the frame is reported in the same frame). The drag handlers are public
// and virtual: child controls forward drags to them and pagers override them.

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventSystem.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scrollbar.h"

namespace Engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    ScrollRect() { _engineKind = EngineKind::ScrollRect; }

    Handle<RectTransform> content() const { return _content; }
    void content(Handle<RectTransform> c) { _content = c; }
    // The clipping rect; this node's rect when unset.
    Handle<RectTransform> viewport() const { return _viewport; }
    void viewport(Handle<RectTransform> v) { _viewport = v; }
    RectTransform& viewRect() const;
    bool horizontal() const { return _horizontal; }
    void horizontal(bool v) { _horizontal = v; }
    bool vertical() const { return _vertical; }
    void vertical(bool v) { _vertical = v; }
    MovementType movementType() const { return _movementType; }
    void movementType(MovementType m) { _movementType = m; }
    float elasticity() const { return _elasticity; }
    void elasticity(float v) { _elasticity = v; }
    bool inertia() const { return _inertia; }
    void inertia(bool v) { _inertia = v; }
    // Fraction of velocity kept after one second.
    float decelerationRate() const { return _decelerationRate; }
    void decelerationRate(float v) { _decelerationRate = v; }
    float scrollSensitivity() const { return _scrollSensitivity; }
    void scrollSensitivity(float v) { _scrollSensitivity = v; }
    Handle<Scrollbar> horizontalScrollbar() const { return _horizontalScrollbar; }
    void horizontalScrollbar(Handle<Scrollbar> s);
    Handle<Scrollbar> verticalScrollbar() const { return _verticalScrollbar; }
    void verticalScrollbar(Handle<Scrollbar> s);

    // Content units per second.
    Vector2 velocity() const { return _velocity; }
    void velocity(Vector2 v) { _velocity = v; }
    void StopMovement() { _velocity = {}; }
    bool dragging() const { return _dragging; }

    // 0 = left/bottom edge of the content at the viewport's, 1 = right/top.
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void normalizedPosition(Vector2 v) {
        SetNormalizedPosition(v.x, 0);
        SetNormalizedPosition(v.y, 1);
    }
    float horizontalNormalizedPosition() const;
    void horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const;
    void verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    Event<Vector2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    void VisitReferences(ReferenceVisitor& v) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override;

    virtual void SetContentAnchoredPosition(Vector2 position);
    virtual void SetNormalizedPosition(float value, int axis);

    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        Vector2 center() const { return (min + max) * 0.5f; }
        friend bool operator==(const Bounds&, const Bounds&) = default;
    };
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    const Bounds& contentBounds() const { return _contentBounds; }
    const Bounds& viewBounds() const { return _viewBounds; }

private:
    static float RubberDelta(float overStretching, float viewSize);
    void UpdateScrollbars(Vector2 offset);
    void UpdatePrevData();
    void HookScrollbars();
    double DeltaTime() const;

    Handle<RectTransform> _content;
    Handle<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 1;
    Handle<Scrollbar> _horizontalScrollbar;
    Handle<Scrollbar> _verticalScrollbar;

    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStartLocalCursor;
    Vector2 _contentStartPosition;
    Bounds _contentBounds, _viewBounds, _prevContentBounds, _prevViewBounds;
    Vector2 _prevPosition;
    Subscription _horizontalHook, _verticalHook;
};

} // namespace Engine
