#pragma once
// 2D colliders for overlap tests only (no dynamics): oriented boxes, circles and polygons in the
// node's transform, projected onto the world x/y plane. Physics2D::Step compares the set of
// overlapping pairs with the previous step's and reports begin and end contact to components on
// both nodes that implement IContactHandler (and through each collider's events).

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Math.h"

#include <vector>

namespace Engine {

class Collider2D;

struct IContactHandler {
    virtual ~IContactHandler() = default;
    virtual void OnContactBegin(Collider2D& self, Collider2D& other) = 0;
    virtual void OnContactEnd(Collider2D& self, Collider2D& other) = 0;
};

class Collider2D : public Component {
public:
    Vector2 offset() const { return _offset; }
    void offset(Vector2 v) { _offset = v; }
    bool isTrigger() const { return _isTrigger; }
    void isTrigger(bool v) { _isTrigger = v; }

    bool OverlapPoint(Vector2 world) const;
    bool Overlaps(const Collider2D& other) const;
    // World-space bounds (x/y).
    Rect bounds() const;

    Event<Collider2D&> onContactBegin;
    Event<Collider2D&> onContactEnd;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    struct Shape {
        bool circle = false;
        Vector2 center;
        float radius = 0;
        std::vector<Vector2> points; // polygon in world space, in order
    };
    virtual Shape WorldShape() const = 0;
    Vector2 WorldPoint(Vector2 local) const;

    Vector2 _offset{};
    bool _isTrigger = true;
};

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size() const { return _size; }
    void size(Vector2 v) { _size = v; }

protected:
    Shape WorldShape() const override;

private:
    Vector2 _size{1, 1};
};

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return _radius; }
    void radius(float r) { _radius = r; }

protected:
    Shape WorldShape() const override;

private:
    float _radius = 0.5f;
};

// Any simple polygon, convex or not.
class PolygonCollider2D final : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return _points; }
    void points(std::vector<Vector2> p) { _points = std::move(p); }

protected:
    Shape WorldShape() const override;

private:
    std::vector<Vector2> _points{{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
};

class Physics2D {
public:
    // Active, enabled colliders of the current scene containing the point.
    static Collider2D* OverlapPoint(Vector2 world);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 world);
    // Recomputes overlapping pairs and reports begins and ends.
    static void Step();
    static std::size_t contactCount();
    // Forgets all contacts (between tests).
    static void Reset();
};

} // namespace Engine
