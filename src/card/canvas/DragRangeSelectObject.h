#pragma once
// DragRangeSelectObject: the range-selection rectangle. Its box collider reports the canvas
// objects it touches (only unlocked, draggable ones count); its single knob spans it from the
// start point and mirrors it past that point; its frame turns red while it holds objects.

#include "core/BaseScriptUpdate.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/EventSystem.h"
#include "engine/scene/Graphic.h"

#include <functional>

namespace Quor {
class FreeTransformUI;
}

namespace Quor::CommonUI {

class InversionRangeComp;

class DragRangeSelectObject : public BaseScriptUpdate,
                              public Engine::IContactHandler,
                              public Engine::IPointerDownHandler,
                              public Engine::IPointerUpHandler,
                              public Engine::IPointerClickHandler {
public:
    using NodeAction = std::function<void(Engine::Node&)>;

    // Template settings.
    Engine::Handle<FreeTransformUI> _freeTransform;
    Engine::Handle<Engine::BoxCollider2D> _collider;
    Engine::Handle<Engine::Image> _bgImage;
    Engine::Handle<InversionRangeComp> _inversionRangeComp;

    void Init(NodeAction onHit, NodeAction onOut);
    // The overlay shows exactly while the rectangle stands mirrored on an axis.
    void CheckInversion();
    void ChangeFrameColor(bool hasRegister);
    bool isClickObject() const { return _isClickObject; }
    FreeTransformUI* freeTransformUI() const { return _freeTransform.get(); }

    void OnContactBegin(Engine::Collider2D& self, Engine::Collider2D& other) override;
    void OnContactEnd(Engine::Collider2D& self, Engine::Collider2D& other) override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnPointerClick(Engine::PointerEventData& e) override;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

    // The rectangle's template on root: frame image, box collider, single-knob knobs, overlay.
    static DragRangeSelectObject& BuildTemplate(Engine::Node& root);

private:
    static Engine::Node* Selectable(Engine::Collider2D& other);

    NodeAction _onHitRangeAction;
    NodeAction _onOutRangeAction;
    bool _isClickObject = false;
};

// Keeps the overlay of a mirrored rectangle sized like it, every frame while enabled.
class InversionRangeComp : public BaseScriptUpdate {
public:
    Engine::Handle<Engine::Node> _parentToggleObj;
    Engine::Handle<FreeTransformUI> _freeTransformUI;

    void GroupUpdate() override;
    void VisitReferences(Engine::ReferenceVisitor& v) override;
};

} // namespace Quor::CommonUI
