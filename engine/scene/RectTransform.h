#pragma once
// RectTransform: every node's transform. A rectangle placed relative to its parent's rectangle by
// anchors (fractions of the parent rect), a pivot (fraction of its own rect), the anchored
// position (pivot relative to the anchor reference point) and the size delta (size beyond the
// anchors' span); plus a 3D local rotation and scale (negative allowed) and a local z.
// A node without a parent has a zero-size parent rect at the origin.

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

#include <array>
#include <cstdint>
#include <optional>

namespace Engine {

class Camera;

class RectTransform final : public Component {
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    Vector2 anchorMin() const { return _anchorMin; }
    void anchorMin(Vector2 v);
    Vector2 anchorMax() const { return _anchorMax; }
    void anchorMax(Vector2 v);
    Vector2 pivot() const { return _pivot; }
    void pivot(Vector2 v); // keeps anchoredPosition (the rect moves around the new pivot)
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    void anchoredPosition(Vector2 v) { Assign(_anchoredPosition, v); }
    Vector2 sizeDelta() const { return _sizeDelta; }
    void sizeDelta(Vector2 v);
    Vector2 offsetMin() const;
    void offsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void offsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    // The rectangle in local space (origin at the pivot).
    Rect rect() const;

    // Local transform.
    Vector3 localPosition() const;
    void localPosition(Vector3 v);
    Quaternion localRotation() const { return _localRotation; }
    void localRotation(Quaternion q) { Assign(_localRotation, q.normalized()); }
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void localEulerAngles(Vector3 e) { Assign(_localRotation, Quaternion::Euler(e)); }
    Vector3 localScale() const { return _localScale; }
    void localScale(Vector3 v) { Assign(_localScale, v); }

    // World transform.
    Matrix4x4 localToWorldMatrix() const { return world().matrix; }
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 position() const;
    void position(Vector3 world);
    Quaternion rotation() const;
    void rotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void eulerAngles(Vector3 e) { rotation(Quaternion::Euler(e)); }
    // Scale relative to the world, ignoring rotation's shear (product of local scales).
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

    // Corners in world space in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

    // Rect of the parent in the parent's local space (zero at the top level unless driven).
    Rect parentRect() const;
    // rect() and the local matrix for a known parent rect (tree walks pass it down).
    Rect RectIn(const Rect& parent) const;
    Matrix4x4 LocalMatrixIn(const Rect& parent) const;

    // A canvas root's rect is driven by its canvas: size in canvas units.
    void DriveRootSize(Vector2 size);

    // Re-runs the size-changed hooks for this subtree where the size differs from the last run.
    void NotifyIfSizeChanged();

    // The world placement, computed when first asked for after a change to this node or one
    // above it and kept until the next such change. `stamp` differs after every recomputation.
    struct World {
        Matrix4x4 matrix; // local to world
        Rect rect;        // rect() in local space
        std::uint64_t stamp = 0;
    };
    const World& world() const {
        if (_world.dirty) ComputeWorld();
        return _world.value;
    }

private:
    friend class Node;
    Vector2 AnchorReference(const Rect& parent) const;
    // Marks this subtree out of date. A clean node has clean ancestors (computing a node
    // computes its parent first), so the walk stops at the first node already marked.
    void MarkWorldDirty();
    void ComputeWorld() const;
    // Setting a field to the value it has changes nothing (canvases set their root every frame).
    template <class T>
    void Assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        MarkWorldDirty();
    }

    // A copy starts out of date: it belongs to another tree.
    struct WorldCache {
        WorldCache() = default;
        WorldCache(const WorldCache&) {}
        WorldCache& operator=(const WorldCache&) {
            dirty = true;
            return *this;
        }
        World value;
        bool dirty = true;
    };

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{};
    Vector2 _sizeDelta{100, 100};
    float _localZ = 0;
    Quaternion _localRotation{};
    Vector3 _localScale{1, 1, 1};
    std::optional<Vector2> _drivenRootSize;
    Vector2 _lastNotifiedSize{-1, -1};
    mutable WorldCache _world;
};

} // namespace Engine
