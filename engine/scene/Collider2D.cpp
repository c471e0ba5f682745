/*
 * Tests colliders against points and each other in world space, and turns overlaps into begin and
 * end events. WorldShape() reduces a collider to a circle or a polygon, and the tests work on that
 * alone. Colliders join a shared registry when enabled and leave it when disabled. Step() compares
 * the current overlaps with those stored by the previous step, so a collider disabled while
 * touching another gets its end event at the next step, if both still exist.
 */
#include "engine/scene/Collider2D.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Engine {

namespace {

// Counts the edges to the right of p; an odd count means inside. Comparing with > on both ends
// counts a vertex shared by two edges once and skips horizontal edges, which keeps the divisor
// from being zero. An empty polygon never enters the loop.
bool PointInPolygon(const std::vector<Vector2>& poly, Vector2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

float Orientation(Vector2 a, Vector2 b, Vector2 c) { return Vector2::Cross(b - a, c - a); }

bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const float o1 = Orientation(a, b, c), o2 = Orientation(a, b, d);
    const float o3 = Orientation(c, d, a), o4 = Orientation(c, d, b);
    // Each segment's ends must lie strictly on opposite sides of the other's line. A zero
    // orientation, from a touching end or collinear segments, is no crossing.
    return ((o1 > 0) != (o2 > 0)) && ((o3 > 0) != (o4 > 0)) && o1 != 0 && o2 != 0 && o3 != 0 && o4 != 0;
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len = ab.sqrMagnitude();
    // Clamping keeps the nearest point on the segment: for p (5, 1) and a segment from (0, 0) to
    // (4, 0), 20 / 16 becomes 1 and the end (4, 0) is used. A zero-length segment counts as the
    // point a.
    const float t = len > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    return Vector2::Distance(p, a + ab * t);
}

bool PolygonsOverlap(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    if (a.size() < 3 || b.size() < 3) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j)
            if (SegmentsCross(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()])) return true;
    // A polygon wholly within the other crosses no edge, so one vertex of each is tested too.
    return PointInPolygon(a, b[0]) || PointInPolygon(b, a[0]);
}

bool CirclePolygonOverlap(Vector2 c, float r, const std::vector<Vector2>& poly) {
    if (poly.size() < 3) return false;
    // Catches a small circle deep inside the polygon, too far from the edges for the loop below.
    if (PointInPolygon(poly, c)) return true;
    for (std::size_t i = 0; i < poly.size(); ++i)
        if (DistanceToSegment(c, poly[i], poly[(i + 1) % poly.size()]) < r) return true;
    return false;
}

struct Contact {
    Handle<Collider2D> a, b;
};
// The pairs of the last step, keyed with the lower id first. Handles let a later step notice that
// a collider is gone.
std::map<std::pair<InstanceId, InstanceId>, Contact>& Contacts() {
    static std::map<std::pair<InstanceId, InstanceId>, Contact> contacts;
    return contacts;
}

void Notify(Collider2D& self, Collider2D& other, bool begin) {
    auto components = self.node().components();
    // Handlers on the node hear of the contact before the subscribers of the collider's own event.
    for (const auto& c : components)
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<IContactHandler*>(c.get())) {
                if (begin)
                    h->OnContactBegin(self, other);
                else
                    h->OnContactEnd(self, other);
            }
    (begin ? self.onContactBegin : self.onContactEnd).Invoke(other);
}

// Enabled colliders in the order they were enabled; handles guard against scenes torn down
// without hooks.
std::vector<Handle<Collider2D>>& Registry() {
    static std::vector<Handle<Collider2D>> registry;
    return registry;
}

// Returns raw pointers, so Step() turns the pairs into handles before any handler can destroy a
// collider.
std::vector<Collider2D*> LiveColliders() {
    std::vector<Collider2D*> out;
    auto& registry = Registry();
    std::erase_if(registry, [](const Handle<Collider2D>& h) { return !h; });
    for (auto& h : registry)
        if (h->isActiveAndEnabled()) out.push_back(h.get());
    return out;
}

} // namespace

void Collider2D::OnEnabled() {
    Component::OnEnabled();
    Registry().emplace_back(this);
}

void Collider2D::OnDisabled() {
    Component::OnDisabled();
    std::erase_if(Registry(), [this](const Handle<Collider2D>& h) { return h.target() == this || !h; });
}

Vector2 Collider2D::WorldPoint(Vector2 local) const { return rectTransform().TransformPoint(local).xy(); }

bool Collider2D::OverlapPoint(Vector2 world) const {
    const Shape s = WorldShape();
    // A point on the rim counts as inside, whereas Overlaps() needs more than touching: radii 1
    // and 2 at distance 3 do not overlap.
    if (s.circle) return Vector2::Distance(s.center, world) <= s.radius;
    return s.points.size() >= 3 && PointInPolygon(s.points, world);
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    const Shape a = WorldShape(), b = other.WorldShape();
    if (a.circle && b.circle) return Vector2::Distance(a.center, b.center) < a.radius + b.radius;
    if (a.circle) return CirclePolygonOverlap(a.center, a.radius, b.points);
    if (b.circle) return CirclePolygonOverlap(b.center, b.radius, a.points);
    return PolygonsOverlap(a.points, b.points);
}

Rect Collider2D::bounds() const {
    const Shape s = WorldShape();
    if (s.circle) return {s.center.x - s.radius, s.center.y - s.radius, 2 * s.radius, 2 * s.radius};
    if (s.points.empty()) return {};
    Vector2 lo = s.points[0], hi = s.points[0];
    for (Vector2 p : s.points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

Collider2D::Shape BoxCollider2D::WorldShape() const {
    const Vector2 h = _size * 0.5f;
    return {false,
            {},
            0,
            {WorldPoint(_offset + Vector2{-h.x, -h.y}), WorldPoint(_offset + Vector2{-h.x, h.y}),
             WorldPoint(_offset + Vector2{h.x, h.y}), WorldPoint(_offset + Vector2{h.x, -h.y})}};
}

Collider2D::Shape CircleCollider2D::WorldShape() const {
    const Vector3 s = rectTransform().lossyScale();
    // The shape stays a circle under uneven scale by taking the larger axis: radius 2 at scale (3,
    // -1) gives 6.
    return {true, WorldPoint(_offset), _radius * std::max(std::fabs(s.x), std::fabs(s.y)), {}};
}

Collider2D::Shape PolygonCollider2D::WorldShape() const {
    Shape shape;
    // Fewer than three points give a shape that the overlap tests reject.
    for (Vector2 p : _points) shape.points.push_back(WorldPoint(p + _offset));
    return shape;
}

Collider2D* Physics2D::OverlapPoint(Vector2 world) {
    // The collider enabled first wins, whatever is drawn on top.
    for (Collider2D* c : LiveColliders())
        if (c->OverlapPoint(world)) return c;
    return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 world) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : LiveColliders())
        if (c->OverlapPoint(world)) out.push_back(c);
    return out;
}

void Physics2D::Step() {
    auto colliders = LiveColliders();
    std::vector<Rect> bounds;
    bounds.reserve(colliders.size());
    for (Collider2D* c : colliders) bounds.push_back(c->bounds());
    std::map<std::pair<InstanceId, InstanceId>, Contact> now;
    for (std::size_t i = 0; i < colliders.size(); ++i)
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            if (&colliders[i]->node() == &colliders[j]->node()) continue;
            const Rect& a = bounds[i];
            const Rect& b = bounds[j];
            // Cheap rejection before the exact test; rects that merely touch go on to it.
            if (a.xMax() < b.xMin() || b.xMax() < a.xMin() || a.yMax() < b.yMin() || b.yMax() < a.yMin()) continue;
            if (!colliders[i]->Overlaps(*colliders[j])) continue;
            Collider2D* x = colliders[i];
            Collider2D* y = colliders[j];
            // Ordering by id gives a pair one key whatever the registry order, so ids 7 and 3 are
            // stored as {3, 7}. Otherwise re-enabling a collider could make a lasting contact look
            // like an end and a new begin.
            if (x->instanceId() > y->instanceId()) std::swap(x, y);
            now[{x->instanceId(), y->instanceId()}] = {Handle<Collider2D>(x), Handle<Collider2D>(y)};
        }
    auto previous = std::move(Contacts());
    // Stored before any handler runs, so contactCount() called from one gives the new count. The
    // loops below use local maps, which a Reset() from a handler leaves alone.
    Contacts() = now;
    // Ends first, so a handler sees a consistent picture when a pair ends and another begins.
    for (auto& [key, contact] : previous)
        if (!now.contains(key)) {
            Collider2D* a = contact.a.get();
            Collider2D* b = contact.b.get();
            if (a && b) {
                Notify(*a, *b, false);
                // The first call may have destroyed either collider, so both handles are checked
                // again.
                if (contact.a && contact.b) Notify(*b, *a, false);
            }
        }
    // Only new pairs are told: going from {A-B, A-C} to {A-C, A-D} ends A-B, begins A-D and says
    // nothing of A-C.
    for (auto& [key, contact] : now)
        if (!previous.contains(key)) {
            if (Collider2D* a = contact.a.get())
                if (Collider2D* b = contact.b.get()) Notify(*a, *b, true);
            if (Collider2D* a = contact.a.get())
                if (Collider2D* b = contact.b.get()) Notify(*b, *a, true);
        }
}

std::size_t Physics2D::contactCount() { return Contacts().size(); }

void Physics2D::Reset() {
    // Pairs are forgotten without end events. Live colliders stay registered, so those still
    // overlapping begin again at the next step.
    Contacts().clear();
    std::erase_if(Registry(), [](const Handle<Collider2D>& h) { return !h; });
}

} // namespace Engine
