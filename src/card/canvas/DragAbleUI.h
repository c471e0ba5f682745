#pragma once
// DragAbleUI: makes a canvas object follow one finger. The pivot moves under the touch at the
// drag's start (the object stays in place) and back to the centre at its end; a second finger
// stops the following unless two-finger dragging is allowed; corner knobs being dragged follow
// the moved object.

#include "core/BaseScript.h"
#include "engine/scene/EventSystem.h"
#include "engine/scene/Math.h"

#include <functional>
#include <optional>

namespace Quor {
class FreeTransformUI;
}

namespace Quor::CommonUI {

class DragAbleUI : public BaseScript,
                   public Engine::IBeginDragHandler,
                   public Engine::IDragHandler,
                   public Engine::IEndDragHandler {
public:
    using RectCallback = std::function<void(Engine::RectTransform&)>;
    struct LockAxis {
        bool x = false;
        bool y = false;
    };

    LockAxis lockAxis;

    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;

    bool isDragging() const { return _lastEvent.has_value(); }
    // Ends a drag in progress without the end callback; the pivot goes back as at its end.
    void StopDrag();
    // Ends the pointer's drag for the UI only.
    void StopCurrentDrag();
    // The pivot back to the centre, the object kept in place, unless knobs are being dragged (as
    // at the end of a drag). The snapping guides call it while they hold the object.
    void ResetPivot() { PivotBack(); }
    void SetAllow2FingerDrag(bool allow) { _allow2FingerDrag = allow; }
    void SetOnDrag(RectCallback callback) { _onDrag = std::move(callback); }
    void SetOnEndDrag(RectCallback callback) { _onEndDrag = std::move(callback); }
    // When the pivot changed since the last look, the offset from the pointer's point on the
    // object's plane to the object's position is taken again.
    void ReInitOffset(const Engine::PointerEventData& e);

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    bool allow2FingerDrag() const { return _allow2FingerDrag; }
    // The object moved under the pointer (locked axes kept), then the drag callback.
    void FollowPointer(Engine::PointerEventData& e);

private:
    FreeTransformUI* freeTransform();
    void PivotBack();

    Engine::Vector3 _mouseOffset;
    std::optional<Engine::PointerEventData> _lastEvent;
    Engine::Vector2 _lastPivot{-1, -1};
    bool _allow2FingerDrag = false;
    Engine::Handle<FreeTransformUI> _freeTrasform;
    bool _freeTransformSearched = false;
    RectCallback _onDrag, _onEndDrag;
};

} // namespace Quor::CommonUI
