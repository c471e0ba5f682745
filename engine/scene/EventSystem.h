#pragma once
// Pointer events. EventSystem turns this frame's touches into pointer events on the topmost
// raycast-target graphic: enter/exit, down, up (always to the object that took the press, even
// when released elsewhere), click (released over the pressed object and no drag began), and
// begin-drag/drag/end-drag once the pointer has moved past the drag threshold. Each event goes
// to the first node from the hit upwards that has a component handling it.
//
// Raycast order: canvases by effective sorting order (higher on top), then draw order (later in
// the hierarchy on top). Graphics that are inactive, disabled, not raycast targets, outside any
// canvas, or under a canvas group that blocks raycasts off are skipped. The targets and their
// placement are cached between raycasts while the tree does not change (RaycastCache).

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/RaycastCache.h"

#include <optional>
#include <vector>

namespace Engine {

class Graphic;
class Camera;

struct RaycastResult {
    Handle<Node> node;
    Handle<Graphic> graphic;
    int sortingOrder = 0;
    int depth = 0; // draw order, higher on top
    Vector2 screenPosition;
    Vector3 worldPosition;
    bool isValid() const { return static_cast<bool>(node); }
};

class PointerEventData {
public:
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Handle<Node> pointerEnter;
    Handle<Node> pointerPress;    // the node that took the down (or click) event
    Handle<Node> rawPointerPress; // the node hit at the press
    Handle<Node> pointerDrag;     // the node handling drags for this press
    Handle<Node> pointerClick;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;
    bool used = false;

    void Use() { used = true; }
    Camera* pressEventCamera() const;
    Camera* enterEventCamera() const;
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

// Sending an event to a node's handlers.
class ExecuteEvents {
public:
    // The first node from node upwards with an enabled component implementing Handler.
    template <class Handler>
    static Node* GetEventHandler(Node* node);
    // Calls fn on every enabled Handler component of node; false when there was none.
    template <class Handler, class Fn>
    static bool Execute(Node* node, Fn&& fn);
    // Execute on GetEventHandler(node); returns the node that handled it, or null.
    template <class Handler, class Fn>
    static Node* ExecuteHierarchy(Node* node, Fn&& fn);
};

class EventSystem final : public Component {
public:
    // The enabled event system of the current scene, or null.
    static EventSystem* current();

    // Pixels a pointer must travel from its press before a drag begins.
    int pixelDragThreshold() const { return _pixelDragThreshold; }
    void pixelDragThreshold(int px) { _pixelDragThreshold = px; }

    // Every hit at the screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
    // The topmost hit, or an invalid result.
    RaycastResult Raycast(Vector2 screen) const;

    // Runs one frame of pointer processing from Engine::Input (the input phase calls it).
    void Process(double now);
    // Ends every pointer as if released, without clicks (when input is switched off).
    void CancelAll();
    // Ends the drag of one pointer for the UI without an end-drag event: its later moves drag
    // nothing and its release clicks nothing. Safe inside a handler of that pointer.
    void CancelDrag(int pointerId);
    bool IsPointerOverGameObject(int pointerId = -1) const;
    const PointerEventData* pointer(int pointerId) const;

protected:
    void OnCreate() override;
    void OnDisabled() override;

private:
    void Press(PointerEventData& e, double now);
    void Move(PointerEventData& e);
    void Release(PointerEventData& e, bool allowClick);
    void UpdateEnter(PointerEventData& e, Node* hit);

    int _pixelDragThreshold = 10;
    std::vector<PointerEventData> _pointers;
    mutable RaycastCache _raycasts;
    // While pointer events are being delivered, handlers hold references into _pointers:
    // a handler that switches the system off only marks the cancel, Process does it after.
    bool _delivering = false;
};

// ---- templates ----

template <class Handler>
Node* ExecuteEvents::GetEventHandler(Node* node) {
    for (Node* n = node; n; n = n->parent())
        for (const auto& c : n->components())
            if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return n;
    return nullptr;
}

template <class Handler, class Fn>
bool ExecuteEvents::Execute(Node* node, Fn&& fn) {
    if (!node || node->destroyed()) return false;
    bool any = false;
    auto components = node->components(); // handlers may add or remove components
    for (const auto& c : components)
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<Handler*>(c.get())) {
                any = true;
                fn(*h);
            }
    return any;
}

template <class Handler, class Fn>
Node* ExecuteEvents::ExecuteHierarchy(Node* node, Fn&& fn) {
    Node* target = GetEventHandler<Handler>(node);
    if (target) Execute<Handler>(target, fn);
    return target;
}

} // namespace Engine
