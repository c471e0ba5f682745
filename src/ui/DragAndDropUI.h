#pragma once
// DragAndDropUI: lets the user pick an element out of a scrolling list and drop it on one of
// several areas. Ordinary drags pass through to the scroll view; the element is picked up when
// the finger rests on it for 0.8 s, or has left it for 0.1 s during a drag. A clone of the
// placeholder then follows the finger while the original is dimmed; on release the clone drops on
// the first overlapping area (its callback reports it) or flies back to its place.

#include "core/BaseScript.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/EventSystem.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScrollRect.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Quor::CommonUI {

class DragAndDropUI : public BaseScript,
                      public Engine::IBeginDragHandler,
                      public Engine::IDragHandler,
                      public Engine::IPointerExitHandler,
                      public Engine::IPointerDownHandler,
                      public Engine::IPointerUpHandler,
                      public Engine::IEndDragHandler {
public:
    static constexpr int DefaultRefKey = 2100000000;
    static constexpr double RestTime = 0.8;
    static constexpr double LeaveTime = 0.1;
    static constexpr float DimmedAlpha = 0.3f;
    static constexpr double ReturnTime = 0.2;

    using DropCallback = std::function<void(int refKey, Engine::Node& dragged, Engine::Vector3 worldPoint)>;
    using SimpleDropCallback = std::function<void(Engine::Node& dragged, Engine::Vector3 worldPoint)>;
    using PlaceHolderCallback = std::function<void(Engine::Node& placeHolder)>;

    // Template setting.
    Engine::Handle<Engine::Node> _placeHolder;

    DragAndDropUI& AddDragDropEventWithRef(int refKey, Engine::RectTransform& dropArea, DropCallback onDropOnArea = {});
    DragAndDropUI& AddDragDropEvent(Engine::RectTransform& dropArea, SimpleDropCallback onDropOnArea = {});
    void RemoveAllEvent() { _dropEvent.clear(); }
    DragAndDropUI& SetOverlap(int x, int y);
    DragAndDropUI& SetPlaceHolder(Engine::Graphic& g);
    DragAndDropUI& SetBeginDrag(PlaceHolderCallback onBeginDrag);
    DragAndDropUI& SetEndDrag(PlaceHolderCallback onEndDrag);

    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnPointerExit(Engine::PointerEventData& e) override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;

    // The clone following the finger, or null.
    Engine::Node* generatedPlaceHolder() const { return _generatedPlaceHolder.get(); }
    Engine::Node* placeHolder() const;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;

private:
    struct DropEvent {
        int refKey;
        Engine::Handle<Engine::RectTransform> dropArea;
        DropCallback onDrop;
    };

    Engine::Routine CoIdleCheck();
    void PickUp(Engine::Vector2 screen);
    void MoveToFinger(Engine::Vector2 screen);
    bool Project(Engine::Vector2 screen, Engine::Vector3& world) const;
    void Restore();
    Engine::ScrollRect* scrollRect();
    static double Now();

    Engine::Handle<Engine::Node> _overridePlaceHolder;
    std::vector<DropEvent> _dropEvent;
    PlaceHolderCallback _onBeginDrag, _onEndDrag;
    Engine::Handle<Engine::Node> _generatedPlaceHolder;
    Engine::Handle<Engine::ScrollRect> _scrollRect;
    float _bufAlpha = 1;
    double _genPlaceHolderAt = 0;
    double _lastDrag = 0;
    bool _isPointerExit = false;
    Engine::RoutineHandle _idleCoCheck;
    std::optional<std::pair<int, int>> _overlapLength;
    Engine::Vector2 _lastPointer{};
};

} // namespace Quor::CommonUI
