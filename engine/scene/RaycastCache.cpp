/*
 * Flattens the scene tree into a sorted list of graphics that can take a press, and decides which
 * of them a screen point hits. Update compares version counters, then either rebuilds the list,
 * re-places the targets that moved, or keeps both as they are. Rebuild collects targets with
 * TargetWalk, sorts them and has Place give each a box. Test and Accepts judge one target from
 * what those steps stored, so ForEachHit calls Update first.
 */
#include "engine/scene/RaycastCache.h"

#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/RectTransformUtility.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneVersion.h"
#include "engine/scene/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace Engine {

namespace {

// Passed down by value: what a node changes here reaches its own graphics and its descendants, but
// not its siblings. State that must last for the whole walk, such as the depth counter, sits in
// TargetWalk.
struct WalkState {
    bool inCanvas = false;
    int sortingOrder = 0;
    Canvas* canvas = nullptr; // the outermost canvas: its event camera is the one raycasts use
    bool blocked = false;
    int clip = -1; // innermost scroll viewport around the node, an index into the clips
};

// The order of the old per-raycast walk: depth counts every graphic of an active node, drawn or
// not, so that depths (and with them the hit order) stay what they always were.
struct TargetWalk {
    std::vector<Canvas*>& canvases;
    std::vector<RaycastCache::Clip>& clips;
    std::function<void(Node&, Graphic&, std::uint32_t, int, int, int)> add;
    int depth = 0;
    std::vector<const RectTransform*> viewports; // of the scroll rects met on the way down

    // What a scroll viewport clips when drawn cannot be pressed either: a pooled view scrolled
    // out of sight must not take the press meant for a button beside the list.
    void EnterClip(Node& node, WalkState& state) {
        const RectTransform* own = &node.rectTransform();
        if (std::find(viewports.begin(), viewports.end(), own) == viewports.end()) return;
        // The old clip index is stored as the parent before it is replaced. With two nested lists
        // the outer viewport gets index 0 and parent -1, the inner one index 1 and parent 0.
        clips.push_back({own, state.clip});
        state.clip = static_cast<int>(clips.size() - 1);
    }

    std::uint32_t IndexOf(Canvas* canvas) {
        auto it = std::find(canvases.begin(), canvases.end(), canvas);
        if (it != canvases.end()) return static_cast<std::uint32_t>(it - canvases.begin());
        canvases.push_back(canvas);
        return static_cast<std::uint32_t>(canvases.size() - 1);
    }

    void Visit(Node& node, WalkState state) {
        if (node.destroyed() || !node.activeInHierarchy()) return;
        // Two passes: the first settles canvas, blocking and viewport state, the second adds
        // graphics. In a single pass the result would depend on whether a CanvasGroup stands
        // before or after the Graphic on its node.
        for (const auto& c : node.components()) {
            const Component::EngineKind kind = c->engineKind();
            if (kind == Component::EngineKind::Other || !c->isActiveAndEnabled()) continue;
            if (kind == Component::EngineKind::Canvas) {
                auto* canvas = static_cast<Canvas*>(c.get());
                // A nested canvas keeps the outermost one, and with it the camera; it changes the
                // sorting order only if it overrides sorting.
                if (!state.inCanvas) state.canvas = canvas;
                if (!state.inCanvas || canvas->overrideSorting()) state.sortingOrder = canvas->sortingOrder();
                state.inCanvas = true;
            } else if (kind == Component::EngineKind::CanvasGroup) {
                auto* group = static_cast<CanvasGroup*>(c.get());
                // The reset comes first, so a group that ignores its parents but does not block
                // raycasts itself still leaves its graphics out.
                if (group->ignoreParentGroups()) state.blocked = false;
                if (!group->blocksRaycasts()) state.blocked = true;
            } else if (kind == Component::EngineKind::ScrollRect) {
                viewports.push_back(&static_cast<ScrollRect*>(c.get())->viewRect());
            }
        }
        EnterClip(node, state);
        for (const auto& c : node.components()) {
            if (c->engineKind() != Component::EngineKind::Graphic) continue;
            auto* graphic = static_cast<Graphic*>(c.get());
            ++depth;
            if (!state.inCanvas || state.blocked || !graphic->raycastTarget() || !graphic->isActiveAndEnabled())
                continue;
            add(node, *graphic, IndexOf(state.canvas), state.sortingOrder, depth, state.clip);
        }
        for (std::size_t i = 0; i < node.children().size(); ++i) Visit(*node.children()[i], state);
    }
};

// Rotation about z and any translation pass; a tilt about x or y fails. The comparison is exact,
// so even a tiny tilt sends the target to the ray test instead of the 2D one.
bool IsFlat(const Matrix4x4& world) {
    return world.m[2][0] == 0 && world.m[2][1] == 0 && world.m[0][2] == 0 && world.m[1][2] == 0;
}

} // namespace

void RaycastCache::Update(Scene& scene) {
    // The cached raw pointers are followed only while scene and structure still match; otherwise
    // the list is replaced before they are used.
    if (_scene != &scene || _structure != SceneVersion::structure()) {
        Rebuild(scene);
    } else if (_transforms != SceneVersion::transforms()) {
        // world() recomputes an outdated placement under a new stamp, so a mismatch picks out the
        // stale boxes. No new sort is needed, as the order does not depend on position.
        for (std::size_t i = 0; i < _targets.size(); ++i)
            if (_targets[i].transform->world().stamp != _targets[i].stamp) Place(_targets[i], _boxes[i]);
    }
    // Placing may compute transforms, which never moves the versions: no change since is missed.
    _structure = SceneVersion::structure();
    _transforms = SceneVersion::transforms();
    _anyCamera = false;
    for (std::size_t i = 0; i < _canvases.size(); ++i) {
        _cameras[i] = _canvases[i]->eventCamera();
        _anyCamera = _anyCamera || _cameras[i];
    }
}

void RaycastCache::Rebuild(Scene& scene) {
    _scene = &scene;
    _targets.clear();
    _canvases.clear();
    _clips.clear();
    TargetWalk walk{_canvases, _clips,
                    [this](Node& node, Graphic& graphic, std::uint32_t canvas, int order, int depth, int clip) {
                        Target target{&node, &graphic, &node.rectTransform(), canvas, order, depth};
                        target.clip = clip;
                        _targets.push_back(target);
                    }};
    for (std::size_t i = 0; i < scene.roots().size(); ++i) walk.Visit(*scene.roots()[i], WalkState{});
    // Each graphic has its own depth, so no two targets tie and std::sort gives a repeatable
    // order. Order 5 with depth 2 comes before order 0 with depth 9, which comes before order 0
    // with depth 3.
    std::sort(_targets.begin(), _targets.end(), [](const Target& a, const Target& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    // Done after the sort, because _boxes[i] must describe _targets[i].
    _boxes.resize(_targets.size());
    for (std::size_t i = 0; i < _targets.size(); ++i) Place(_targets[i], _boxes[i]);
    _cameras.resize(_canvases.size());
}

void RaycastCache::Place(Target& target, Box& box) {
    const RectTransform::World& world = target.transform->world();
    target.stamp = world.stamp;
    target.flat = IsFlat(world.matrix);
    if (!target.flat) {
        // No point lies outside an infinite box, so a tilted target always reaches the exact test.
        constexpr float inf = std::numeric_limits<float>::infinity();
        box = {-inf, -inf, inf, inf};
        return;
    }
    const Matrix4x4& m = world.matrix;
    const Rect& r = world.rect;
    float xs[4], ys[4];
    const float lx[4] = {r.xMin(), r.xMin(), r.xMax(), r.xMax()};
    const float ly[4] = {r.yMin(), r.yMax(), r.yMax(), r.yMin()};
    for (int i = 0; i < 4; ++i) {
        xs[i] = m.m[0][0] * lx[i] + m.m[0][1] * ly[i] + m.m[0][3];
        ys[i] = m.m[1][0] * lx[i] + m.m[1][1] * ly[i] + m.m[1][3];
    }
    box = {*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
           *std::max_element(ys, ys + 4)};
    // The box only rules misses out; the exact test below decides. Widen it past any rounding
    // between the forward transform here and the inverse one there.
    const float margin =
        1e-3f + 1e-5f * std::max({std::fabs(box.xMin), std::fabs(box.xMax), std::fabs(box.yMin), std::fabs(box.yMax)});
    box.xMin -= margin;
    box.yMin -= margin;
    box.xMax += margin;
    box.yMax += margin;
}

bool RaycastCache::Accepts(const Target& target, Vector2 screen) const {
    const Camera* camera = _cameras[target.canvas];
    // Follows the parent links outward, for example 1, 0, -1; the point must lie inside each
    // viewport on that path.
    for (int c = target.clip; c >= 0; c = _clips[static_cast<std::size_t>(c)].parent)
        if (!RectTransformUtility::RectangleContainsScreenPoint(*_clips[static_cast<std::size_t>(c)].rect, screen,
                                                                camera))
            return false;
    return target.graphic->IsRaycastLocationValid(screen, camera);
}

bool RaycastCache::Test(const Target& target, Vector2 screen, const Camera* camera, Vector3& worldPoint) const {
    const RectTransform::World& w = target.transform->world();
    const Matrix4x4& world = w.matrix;
    const Rect& rect = w.rect;
    const Vector3 cx = world.GetColumn3(0), cy = world.GetColumn3(1);
    if (cx.x * cx.x + cx.y * cx.y + cx.z * cx.z == 0 || cy.x * cy.x + cy.y * cy.y + cy.z * cy.z == 0) return false;
    if (!camera && target.flat) {
        // Flat in the screen plane (the usual overlay case): invert the 2D part only.
        const float a = world.m[0][0], b = world.m[0][1], c = world.m[1][0], d = world.m[1][1];
        const float det = a * d - b * c;
        if (det == 0) return false;
        // With scale 2 and translation (100, 50), screen point (120, 60) gives px = 20, py = 10,
        // det = 4 and the local point (10, 5).
        const float px = screen.x - world.m[0][3], py = screen.y - world.m[1][3];
        const float lx = (d * px - b * py) / det, ly = (-c * px + a * py) / det;
        if (lx < rect.xMin() || lx > rect.xMax() || ly < rect.yMin() || ly > rect.yMax()) return false;
        worldPoint = {screen.x, screen.y, world.m[2][3]};
        return true;
    }
    const Ray ray = RectTransformUtility::ScreenPointToRay(camera, screen);
    const Matrix4x4 inverse = world.Inverse();
    const Vector3 o = inverse.MultiplyPoint(ray.origin), d = inverse.MultiplyVector(ray.direction);
    if (std::fabs(d.z) < 1e-9f) return false;
    // The rect lies in the local plane z = 0: with o.z = -10 and d.z = 2 the ray meets it at t =
    // 5.
    const float t = -o.z / d.z;
    const Vector3 local = o + d * t;
    if (local.x < rect.xMin() || local.x > rect.xMax() || local.y < rect.yMin() || local.y > rect.yMax()) return false;
    worldPoint = world.MultiplyPoint(local);
    return true;
}

} // namespace Engine
