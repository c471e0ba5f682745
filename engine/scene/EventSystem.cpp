/*
 * Turns touches and mouse scroll into handler calls on scene nodes. Process keeps one
 * PointerEventData per finger in _pointers, raycasts its position and passes it through
 * UpdateEnter, Press, Move and Release according to the touch phase. Handlers receive a reference
 * into that vector, so it must not shrink during delivery; _delivering makes OnDisabled leave the
 * cancelling to Process. Release only marks an entry as finished, and Process sweeps it once all
 * touches are handled.
 */
#include "engine/scene/EventSystem.h"

#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/RectTransformUtility.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Walks up from a and returns the first node that b lies under. If either is null the result is
// null, which makes UpdateEnter walk the whole chain to the root.
Node* CommonAncestor(Node* a, Node* b) {
    for (Node* x = a; x; x = x->parent())
        if (b && b->IsChildOf(*x)) return x;
    return nullptr;
}

} // namespace

// Looks at the raycast stored at the press, so the answer does not follow the pointer onto another
// canvas. Inactive canvases count too.
Camera* PointerEventData::pressEventCamera() const {
    Node* n = pointerPressRaycast.node.get();
    if (!n) return nullptr;
    auto* canvas = n->GetComponentInParent<Canvas>(true);
    return canvas ? canvas->eventCamera() : nullptr;
}

Camera* PointerEventData::enterEventCamera() const {
    Node* n = pointerCurrentRaycast.node.get();
    if (!n) return nullptr;
    auto* canvas = n->GetComponentInParent<Canvas>(true);
    return canvas ? canvas->eventCamera() : nullptr;
}

namespace {
// Holds handles rather than pointers, so destroyed systems can be recognised and dropped by
// current().
std::vector<Handle<EventSystem>>& Systems() {
    static std::vector<Handle<EventSystem>> systems;
    return systems;
}
} // namespace

void EventSystem::OnCreate() {
    Component::OnCreate();
    Systems().emplace_back(this);
}

// With several systems, the earliest created one whose node is active in hierarchy wins.
EventSystem* EventSystem::current() {
    auto& systems = Systems();
    std::erase_if(systems, [](const Handle<EventSystem>& h) { return !h; });
    for (auto& h : systems)
        if (h->node().activeInHierarchy()) return h.get();
    return nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<RaycastResult> hits;
    Scene* scene = Scene::TryCurrent();
    if (!scene) return hits;
    _raycasts.ForEachHit(*scene, screen, [&](const RaycastCache::Hit& hit) {
        hits.push_back(
            {hit.node->handle(), Handle<Graphic>(hit.graphic), hit.sortingOrder, hit.depth, screen, hit.worldPosition});
        return true;
    });
    return hits;
}

RaycastResult EventSystem::Raycast(Vector2 screen) const {
    RaycastResult top;
    Scene* scene = Scene::TryCurrent();
    if (!scene) return top;
    _raycasts.ForEachHit(*scene, screen, [&](const RaycastCache::Hit& hit) {
        top = {hit.node->handle(), Handle<Graphic>(hit.graphic), hit.sortingOrder, hit.depth, screen,
               hit.worldPosition};
        // Returning false ends the walk at the first hit, which is the topmost; RaycastAll returns
        // true to go on.
        return false;
    });
    return top;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    for (const auto& p : _pointers)
        if (p.pointerId == pointerId) return &p;
    return nullptr;
}

// With dragging cleared, Release sends neither a drop nor an end-drag. pointerPress is left alone,
// so the pressed node still gets its pointer-up.
void EventSystem::CancelDrag(int pointerId) {
    for (auto& p : _pointers)
        if (p.pointerId == pointerId) {
            p.pointerDrag = nullptr;
            p.dragging = false;
            p.eligibleForClick = false;
        }
}

// A negative id asks about all pointers.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const auto& p : _pointers)
        if ((pointerId < 0 || p.pointerId == pointerId) && p.pointerCurrentRaycast.node) return true;
    return false;
}

void EventSystem::Process(double now) {
    if (!isActiveAndEnabled()) return;
    for (const Touch& touch : Input::touches()) {
        auto it =
            std::find_if(_pointers.begin(), _pointers.end(), [&](auto& p) { return p.pointerId == touch.fingerId; });
        if (it == _pointers.end()) {
            if (touch.phase != TouchPhase::Began) continue; // a press that began while input was off
            _pointers.push_back(PointerEventData{});
            it = std::prev(_pointers.end());
            it->pointerId = touch.fingerId;
            // Starting at the touch's own position keeps the first delta at zero instead of a jump
            // from the origin.
            it->position = touch.position;
        }
        PointerEventData& e = *it;
        // From here until the flag is cleared, e must stay valid: cancelling inside a handler
        // would empty _pointers under it.
        _delivering = true;
        e.delta = touch.position - e.position;
        e.position = touch.position;
        e.used = false;
        e.pointerCurrentRaycast = Raycast(e.position);
        Node* hit = e.pointerCurrentRaycast.node.get();
        switch (touch.phase) {
        case TouchPhase::Began:
            e.delta = {};
            UpdateEnter(e, hit);
            Press(e, now);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            UpdateEnter(e, hit);
            Move(e);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // The last movement is applied before the release, so a touch that jumps past the
            // threshold in its final frame begins a drag and does not click.
            Move(e);
            Release(e, touch.phase == TouchPhase::Ended);
            break;
        }
        _delivering = false;
        if (!isActiveAndEnabled()) { // a handler switched input off
            // Does the cancelling that OnDisabled put off. It also empties _pointers, so the sweep
            // below is not needed on this path.
            CancelAll();
            return;
        }
    }
    std::erase_if(_pointers, [](const PointerEventData& p) { return p.pointerId == -1000; });

    const Vector2 scroll = Input::mouseScrollDelta();
    if (scroll.x != 0 || scroll.y != 0) {
        // Scrolling uses a temporary event that never enters _pointers; its delta carries the
        // scroll amount, not a pointer movement.
        PointerEventData e;
        e.position = Input::mousePosition();
        e.delta = scroll;
        e.pointerCurrentRaycast = Raycast(e.position);
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(e.pointerCurrentRaycast.node.get(),
                                                        [&](IScrollHandler& h) { h.OnScroll(e); });
    }
}

// Sends exits from the old node upwards, then enters from the new one upwards, both stopping short
// of the common ancestor. Moving between two siblings therefore tells their parent nothing.
// pointerEnter changes in between, so exit handlers still see the old node and enter handlers the
// new one.
void EventSystem::UpdateEnter(PointerEventData& e, Node* hit) {
    Node* old = e.pointerEnter.get();
    if (old == hit) return;
    Node* common = CommonAncestor(old, hit);
    for (Node* n = old; n && n != common; n = n->parent())
        ExecuteEvents::Execute<IPointerExitHandler>(n, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    e.pointerEnter = hit;
    for (Node* n = hit; n && n != common; n = n->parent())
        ExecuteEvents::Execute<IPointerEnterHandler>(n, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void EventSystem::Press(PointerEventData& e, double now) {
    e.eligibleForClick = true;
    e.dragging = false;
    // Reset before the potential-drag hook below, where a handler may clear it to let the drag
    // begin without the threshold.
    e.useDragThreshold = true;
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    Node* hit = e.pointerCurrentRaycast.node.get();
    // Looked up before the down event goes out, because a down handler may change the tree.
    // Release compares its own lookup with this one.
    Node* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    Node* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // With no down handler on the way up, the click handler's node counts as pressed and so
    // receives the pointer-up.
    if (!pressed) pressed = clickHandler;
    if (pressed && pressed == e.pointerPress.target() && now - e.clickTime < 0.3)
        ++e.clickCount;
    else
        e.clickCount = 1;
    e.clickTime = now;
    e.pointerPress = pressed;
    e.pointerClick = clickHandler;
    e.rawPointerPress = hit;
    Node* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    e.pointerDrag = drag;
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::Move(PointerEventData& e) {
    Node* drag = e.pointerDrag.get();
    if (!drag) return;
    if (!e.dragging) {
        const float threshold = static_cast<float>(_pixelDragThreshold);
        // Squared lengths avoid a root. With the default threshold of 10, a move of (6, 7) gives
        // 85 < 100 and waits, while (6, 8) gives 100 and starts the drag.
        if (e.useDragThreshold && (e.position - e.pressPosition).sqrMagnitude() < threshold * threshold) return;
        e.dragging = true;
        e.eligibleForClick = false;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        // The press moves to the dragged object: the pressed one hears its release now.
        if (Node* pressed = e.pointerPress.get(); pressed && pressed != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            // Cleared so that Release does not send a second pointer-up.
            e.pointerPress = nullptr;
        }
    }
    // The state is read again because the begin-drag handler may have called CancelDrag. A pointer
    // at rest sends no drag events.
    if (e.dragging && (e.delta.x != 0 || e.delta.y != 0) && e.pointerDrag)
        ExecuteEvents::Execute<IDragHandler>(e.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

// The order is up, click, drop, end-drag, then exits. A cancelled touch passes allowClick as false
// and gets neither click nor drop, but a running drag still hears its end.
void EventSystem::Release(PointerEventData& e, bool allowClick) {
    Node* hit = e.pointerCurrentRaycast.node.get();
    if (Node* pressed = e.pointerPress.get())
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    Node* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // Handlers are compared, not the nodes hit: pressing one child of a button and releasing over
    // another still clicks if both lookups lead to the button.
    if (allowClick && e.eligibleForClick && clickHandler && clickHandler == e.pointerClick.get())
        ExecuteEvents::Execute<IPointerClickHandler>(clickHandler,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (e.dragging && allowClick)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(e); });
    if (e.dragging)
        if (Node* drag = e.pointerDrag.get())
            ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.dragging = false;
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.pointerDrag = nullptr;
    e.pointerClick = nullptr;
    e.rawPointerPress = nullptr;
    // Comes last, so nodes under the pointer receive their exit after the click and drop.
    UpdateEnter(e, nullptr);
    e.pointerId = -1000; // removed at the end of Process
}

void EventSystem::CancelAll() {
    // Taking the list out first means handlers that call back into CancelAll find it empty, and
    // each pointer is released once.
    auto pointers = std::move(_pointers);
    _pointers.clear();
    for (auto& e : pointers) Release(e, false);
}

void EventSystem::OnDisabled() {
    Component::OnDisabled();
    // During delivery the pointers stay in place, and Process cancels them once the current touch
    // is done.
    if (!_delivering) CancelAll();
}

} // namespace Engine
