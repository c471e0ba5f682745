/*
 * Turns anchors, pivot, offsets and the local transform into a rectangle and a world matrix.
 * Setters store through Assign, which marks the subtree out of date; the next world() call
 * recomputes through ComputeWorld, parents first. A field written without that marking would leave
 * the cached placement stale. Setters that can alter the size then call NotifyIfSizeChanged, which
 * tells components and descends to the children.
 */
#include "engine/scene/RectTransform.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneVersion.h"

namespace Engine {

void RectTransform::anchorMin(Vector2 v) {
    Assign(_anchorMin, v);
    NotifyIfSizeChanged();
}

void RectTransform::anchorMax(Vector2 v) {
    Assign(_anchorMax, v);
    NotifyIfSizeChanged();
}

// No size notification: RectIn takes the size from anchors and size delta, not from the pivot.
void RectTransform::pivot(Vector2 v) { Assign(_pivot, v); }

void RectTransform::sizeDelta(Vector2 v) {
    Assign(_sizeDelta, v);
    NotifyIfSizeChanged();
}

// Distance from the lower anchor corner to the rect's lower corner. On one axis, position 10, size
// delta 100 and pivot 0.5 give offsetMin -40 and offsetMax 60.
Vector2 RectTransform::offsetMin() const { return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot); }

Vector2 RectTransform::offsetMax() const {
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2{1, 1} - _pivot);
}

// Moves the lower corner and leaves offsetMax where it was. From -40 to -20 in that example,
// change is 20, the size delta becomes 80 and the position 20, so offsetMax is still 20 + 40 = 60.
void RectTransform::offsetMin(Vector2 v) {
    const Vector2 change = v - offsetMin();
    Assign(_sizeDelta, _sizeDelta - change);
    Assign(_anchoredPosition, _anchoredPosition + Vector2::Scale(change, Vector2{1, 1} - _pivot));
    NotifyIfSizeChanged();
}

void RectTransform::offsetMax(Vector2 v) {
    const Vector2 change = v - offsetMax();
    Assign(_sizeDelta, _sizeDelta + change);
    Assign(_anchoredPosition, _anchoredPosition + Vector2::Scale(change, _pivot));
    NotifyIfSizeChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    const Vector2 parent = parentRect().size();
    Vector2 delta = _sizeDelta;
    // Solves RectIn for the size delta: in a parent 800 wide, anchors 0.25 to 0.75 span 400, so a
    // width of 500 needs a delta of 100.
    if (horizontal)
        delta.x = size - parent.x * (_anchorMax.x - _anchorMin.x);
    else
        delta.y = size - parent.y * (_anchorMax.y - _anchorMin.y);
    Assign(_sizeDelta, delta);
    NotifyIfSizeChanged();
}

Rect RectTransform::parentRect() const {
    Node* parent = node().parent();
    return parent ? parent->rectTransform().rect() : Rect{};
}

Rect RectTransform::rect() const { return world().rect; }

Rect RectTransform::RectIn(const Rect& parent) const {
    const Vector2 size =
        _drivenRootSize ? *_drivenRootSize : Vector2::Scale(parent.size(), _anchorMax - _anchorMin) + _sizeDelta;
    // The pivot is the local origin: width 200 with pivot 0.25 runs from -50 to 150.
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Matrix4x4 RectTransform::LocalMatrixIn(const Rect& parent) const {
    const Vector2 p = AnchorReference(parent) + _anchoredPosition;
    return Matrix4x4::TRS({p.x, p.y, _localZ}, _localRotation, _localScale);
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    // For a parent from -400 to 400, anchors 0.25 to 0.75 and pivot 0.5, x is -400 + 800 * 0.5 =
    // 0.
    return parent.min() + Vector2::Scale(parent.size(), _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot));
}

Vector3 RectTransform::localPosition() const {
    const Vector2 p = AnchorReference(parentRect()) + _anchoredPosition;
    return {p.x, p.y, _localZ};
}

void RectTransform::localPosition(Vector3 v) {
    Assign(_anchoredPosition, v.xy() - AnchorReference(parentRect()));
    Assign(_localZ, v.z);
}

void RectTransform::MarkWorldDirty() {
    if (_world.dirty) return;
    _world.dirty = true;
    // Moves the version only when a clean node becomes dirty; further edits before the next
    // world() call return above.
    SceneVersion::TransformsChanged();
    if (!_node) return;
    for (const auto& child : _node->children()) child->rectTransform().MarkWorldDirty();
}

void RectTransform::ComputeWorld() const {
    static std::uint64_t stamps = 0;
    Node* parent = _node ? _node->parent() : nullptr;
    if (parent) {
        const World& above = parent->rectTransform().world();
        _world.value.rect = RectIn(above.rect);
        _world.value.matrix = above.matrix * LocalMatrixIn(above.rect);
    } else {
        _world.value.rect = RectIn({});
        _world.value.matrix = LocalMatrixIn({});
    }
    // One counter serves all transforms and starts at 1, so a stamp of 0 never matches a computed
    // placement.
    _world.value.stamp = ++stamps;
    _world.dirty = false;
}

Vector3 RectTransform::position() const { return localToWorldMatrix().GetColumn3(3); }

void RectTransform::position(Vector3 world) {
    Node* parent = node().parent();
    localPosition(parent ? parent->rectTransform().InverseTransformPoint(world) : world);
}

Quaternion RectTransform::rotation() const {
    Node* parent = node().parent();
    return parent ? (parent->rectTransform().rotation() * _localRotation).normalized() : _localRotation;
}

void RectTransform::rotation(Quaternion world) {
    Node* parent = node().parent();
    Assign(_localRotation,
           parent ? (parent->rectTransform().rotation().Inverse() * world).normalized() : world.normalized());
}

Vector3 RectTransform::lossyScale() const {
    Node* parent = node().parent();
    return parent ? Vector3::Scale(parent->rectTransform().lossyScale(), _localScale) : _localScale;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Matrix4x4 m = localToWorldMatrix();
    auto corners = GetLocalCorners();
    for (auto& c : corners) c = m.MultiplyPoint(c);
    return corners;
}

void RectTransform::DriveRootSize(Vector2 size) {
    if (_drivenRootSize != size) {
        _drivenRootSize = size;
        MarkWorldDirty();
    }
    NotifyIfSizeChanged();
}

void RectTransform::NotifyIfSizeChanged() {
    if (!_node) return;
    // An unchanged size ends the descent here, since children depend on this rect only through its
    // size.
    const Vector2 size = rect().size();
    if (size == _lastNotifiedSize) return;
    // Stored before the hooks run, so a hook that leads back here with the same size returns at
    // once instead of recursing.
    _lastNotifiedSize = size;
    for (std::size_t i = 0; i < _node->components().size(); ++i) {
        auto keep = _node->components()[i];
        if (keep->isActiveAndEnabled()) keep->OnRectTransformDimensionsChange();
    }
    for (std::size_t i = 0; i < _node->children().size(); ++i) {
        auto child = _node->children()[i];
        child->rectTransform().NotifyIfSizeChanged();
    }
}

} // namespace Engine
