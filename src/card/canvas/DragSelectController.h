#pragma once
// DragSelectController: range selection on the card's empty area. A drag that starts there spans
// a selection rectangle that collects the objects it touches; on release with objects touched
// the selection stays and a drag of the rectangle moves all of them by the same amount; touching
// nothing, the rectangle goes. One rectangle exists in the process at a time (main thread only);
// it goes with the controller's destruction.

#include "card/canvas/DragRangeSelectObject.h"
#include "core/BaseScriptUpdate.h"
#include "engine/scene/EventSystem.h"

#include <vector>

namespace Quor {
class ObjectBase;
}

namespace Quor::CommonUI {

class DragSelectController : public BaseScriptUpdate,
                             public Engine::IPointerDownHandler,
                             public Engine::IBeginDragHandler,
                             public Engine::IDragHandler,
                             public Engine::IEndDragHandler {
public:
    enum class Mode { Select = 0, Moving = 1 };

    // Template settings.
    Engine::Handle<DragRangeSelectObject> _baseSelectTemplate;
    Engine::Handle<Engine::Node> _baseSide1Parent;
    Engine::Handle<Engine::Node> _baseSide2Parent;

    bool isDragging = false;

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;

    // The touched objects still alive, in the order they were touched.
    std::vector<ObjectBase*> GetHitObjects() const;
    void Cancel();
    void ForceEndMove();
    Mode mode() const { return _mode; }
    static DragRangeSelectObject* dragRangeObj() { return _dragRangeObj.get(); }
    // Forgets the process-wide rectangle (between tests).
    static void ResetForTests();

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnDestroyed() override;

private:
    void AddHitObject(Engine::Node& obj);
    void RemoveHitObject(Engine::Node& obj);
    void RemoveRange();
    bool WorldPointOnPlane(Engine::Vector2 screen, Engine::Vector3& world) const;

    Mode _mode = Mode::Select;
    static inline Engine::Handle<DragRangeSelectObject> _dragRangeObj;
    std::vector<Engine::Handle<Engine::Node>> _hitObjectList;
};

} // namespace Quor::CommonUI
