#pragma once
// Component: behaviour attached to a node. Lifecycle, in this order, each hook at most as noted:
//   OnCreate      once, when the component is created; for components made by a template builder
//                 or a clone, after the whole tree is built and its references remapped, before
//                 any OnEnabled of that tree. Runs whether or not the node is active.
//   OnEnabled     each time the component becomes enabled while its node is active in hierarchy.
//   OnFirstFrame  once, in the first frame phase after the first OnEnabled, before OnUpdate.
//   OnUpdate      every frame while enabled and active (update phase).
//   OnLateUpdate  every frame while enabled and active (late-update phase).
//   OnDisabled    each time it stops being enabled-and-active, also right before destruction.
//   OnDestroyed   once, when destroyed (end of frame for Destroy, at once for DestroyImmediate).
// Overrides call the base first, but for OnUpdate and OnLateUpdate: their base is private and does
// nothing but tell the scene so, which then stops calling it (a component overriding neither
// costs the frame nothing). Tasks started with StartTask stop when the component is
// disabled or destroyed.

#include "engine/runtime/Scheduler.h"
#include "engine/scene/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Node;
class RectTransform;

class Component : public Object {
public:
    // Copies a component of the concrete type it was added as (set by AddComponent).
    using CloneFunction = std::shared_ptr<Component> (*)(const Component&);

    Component() = default;
    Component(const Component&);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Node& node() const { return *_node; }
    RectTransform& rectTransform() const;
    const std::string& name() const;

    // Separate from the node's activity.
    bool enabled() const { return _enabled; }
    void enabled(bool value);
    // Enabled and the node active in hierarchy: the state that OnEnabled/OnDisabled follow.
    bool isActiveAndEnabled() const { return _live; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T& GetOrAddComponent();
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Starts a cooperative task on the current runtime, owned by this component: it stops when
    // the component is disabled or destroyed. A component that is not active and enabled starts
    // nothing and gets an empty handle.
    RoutineHandle StartTask(Routine routine);
    void StopAllTasks();

    // Clone support: report every Handle field that may point into the owning subtree so the
    // clone can point it at the copy. Components holding no references need not override.
    virtual void VisitReferences(ReferenceVisitor& visitor);

protected:
    virtual void OnCreate() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

    // Called for every component of a node whose rect size changed (rect transform hook).
    virtual void OnRectTransformDimensionsChange() {}

public:
    // Engine types the tree walks look for, tagged once so walks need no dynamic_cast.
    enum class EngineKind : unsigned char { Other, Graphic, Canvas, CanvasGroup, ScrollRect };
    EngineKind engineKind() const { return _engineKind; }

protected:
    EngineKind _engineKind = EngineKind::Other;

private:
    friend class Node;
    friend class Scene;
    friend class RectTransform;
    friend class SubtreeCloner;

    void SetLive(bool live);

    virtual void OnUpdate() { _noUpdate = true; }
    virtual void OnLateUpdate() { _noLateUpdate = true; }

    Node* _node = nullptr;
    CloneFunction _cloner = nullptr;
    bool _enabled = true;
    bool _live = false;
    bool _created = false;
    bool _started = false;
    bool _startQueued = false;
    // Found by the first call of each phase: the dynamic type does not override it.
    bool _noUpdate = false, _noLateUpdate = false;
    std::size_t _liveIndex = 0; // slot in the scene's per-frame list while live and in it
    std::vector<RoutineHandle> _tasks;
};

} // namespace Engine

#include "engine/scene/Node.h"
