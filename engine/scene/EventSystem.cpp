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

struct WalkState {
    Matrix4x4 parentMatrix;
    Rect parentRect;
    bool inCanvas = false;
    int sortingOrder = 0;
    const Camera* camera = nullptr;
    bool blocked = false;
};

struct RaycastWalk {
    Vector2 screen;
    int depth = 0;
    std::vector<RaycastResult>& hits;

    void Visit(Node& node, WalkState state) {
        if (node.destroyed() || !node.activeInHierarchy()) return;
        RectTransform& rt = node.rectTransform();
        const Rect rect = rt.RectIn(state.parentRect);
        const Matrix4x4 world = state.parentMatrix * rt.LocalMatrixIn(state.parentRect);

        for (const auto& c : node.components()) {
            const Component::EngineKind kind = c->engineKind();
            if (kind == Component::EngineKind::Other || !c->isActiveAndEnabled()) continue;
            if (kind == Component::EngineKind::Canvas) {
                auto* canvas = static_cast<Canvas*>(c.get());
                if (!state.inCanvas) state.camera = canvas->eventCamera();
                if (!state.inCanvas || canvas->overrideSorting()) state.sortingOrder = canvas->sortingOrder();
                state.inCanvas = true;
            } else if (kind == Component::EngineKind::CanvasGroup) {
                auto* group = static_cast<CanvasGroup*>(c.get());
                if (group->ignoreParentGroups()) state.blocked = false;
                if (!group->blocksRaycasts()) state.blocked = true;
            }
        }
        for (const auto& c : node.components()) {
            if (c->engineKind() != Component::EngineKind::Graphic) continue;
            auto* graphic = static_cast<Graphic*>(c.get());
            ++depth;
            if (!state.inCanvas || state.blocked || !graphic->raycastTarget() || !graphic->isActiveAndEnabled())
                continue;
            Vector3 worldPoint;
            if (Hit(world, rect, state.camera, worldPoint))
                hits.push_back(
                    {node.handle(), Handle<Graphic>(graphic), state.sortingOrder, depth, screen, worldPoint});
        }
        state.parentMatrix = world;
        state.parentRect = rect;
        for (std::size_t i = 0; i < node.children().size(); ++i) Visit(*node.children()[i], state);
    }

    bool Hit(const Matrix4x4& world, const Rect& rect, const Camera* camera, Vector3& worldPoint) const {
        const Vector3 cx = world.GetColumn3(0), cy = world.GetColumn3(1);
        if (cx.x * cx.x + cx.y * cx.y + cx.z * cx.z == 0 || cy.x * cy.x + cy.y * cy.y + cy.z * cy.z == 0) return false;
        if (!camera && world.m[2][0] == 0 && world.m[2][1] == 0 && world.m[0][2] == 0 && world.m[1][2] == 0) {
            // Flat in the screen plane (the usual overlay case): invert the 2D part only.
            const float a = world.m[0][0], b = world.m[0][1], c = world.m[1][0], d = world.m[1][1];
            const float det = a * d - b * c;
            if (det == 0) return false;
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
        const float t = -o.z / d.z;
        const Vector3 local = o + d * t;
        if (local.x < rect.xMin() || local.x > rect.xMax() || local.y < rect.yMin() || local.y > rect.yMax())
            return false;
        worldPoint = world.MultiplyPoint(local);
        return true;
    }
};

Node* CommonAncestor(Node* a, Node* b) {
    for (Node* x = a; x; x = x->parent())
        if (b && b->IsChildOf(*x)) return x;
    return nullptr;
}

} // namespace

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
std::vector<Handle<EventSystem>>& Systems() {
    static std::vector<Handle<EventSystem>> systems;
    return systems;
}
} // namespace

void EventSystem::OnCreate() {
    Component::OnCreate();
    Systems().emplace_back(this);
}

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
    RaycastWalk walk{screen, 0, hits};
    for (std::size_t i = 0; i < scene->roots().size(); ++i) walk.Visit(*scene->roots()[i], WalkState{});
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return hits;
}

RaycastResult EventSystem::Raycast(Vector2 screen) const {
    auto hits = RaycastAll(screen);
    return hits.empty() ? RaycastResult{} : hits.front();
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    for (const auto& p : _pointers)
        if (p.pointerId == pointerId) return &p;
    return nullptr;
}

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
            it->position = touch.position;
        }
        PointerEventData& e = *it;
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
            Move(e);
            Release(e, touch.phase == TouchPhase::Ended);
            break;
        }
        _delivering = false;
        if (!isActiveAndEnabled()) { // a handler switched input off
            CancelAll();
            return;
        }
    }
    std::erase_if(_pointers, [](const PointerEventData& p) { return p.pointerId == -1000; });

    const Vector2 scroll = Input::mouseScrollDelta();
    if (scroll.x != 0 || scroll.y != 0) {
        PointerEventData e;
        e.position = Input::mousePosition();
        e.delta = scroll;
        e.pointerCurrentRaycast = Raycast(e.position);
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(e.pointerCurrentRaycast.node.get(),
                                                        [&](IScrollHandler& h) { h.OnScroll(e); });
    }
}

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
    e.useDragThreshold = true;
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    Node* hit = e.pointerCurrentRaycast.node.get();
    Node* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    Node* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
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
        if (e.useDragThreshold && (e.position - e.pressPosition).sqrMagnitude() < threshold * threshold) return;
        e.dragging = true;
        e.eligibleForClick = false;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        // The press moves to the dragged object: the pressed one hears its release now.
        if (Node* pressed = e.pointerPress.get(); pressed && pressed != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.pointerPress = nullptr;
        }
    }
    if (e.dragging && (e.delta.x != 0 || e.delta.y != 0) && e.pointerDrag)
        ExecuteEvents::Execute<IDragHandler>(e.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(PointerEventData& e, bool allowClick) {
    Node* hit = e.pointerCurrentRaycast.node.get();
    if (Node* pressed = e.pointerPress.get())
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    Node* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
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
    UpdateEnter(e, nullptr);
    e.pointerId = -1000; // removed at the end of Process
}

void EventSystem::CancelAll() {
    auto pointers = std::move(_pointers);
    _pointers.clear();
    for (auto& e : pointers) Release(e, false);
}

void EventSystem::OnDisabled() {
    Component::OnDisabled();
    if (!_delivering) CancelAll();
}

} // namespace Engine
