#pragma once
// Slider2D: a square pad whose handle gives a point (x, y), each 0..1 across the drag area
// (left to right, bottom to top). A press moves the handle and reports nothing; a drag moves it,
// keeps it inside the area, snaps near the edges and the middle and reports. A gesture that ever
// had a second finger is ignored.

#include "core/BaseScript.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventSystem.h"
#include "engine/scene/Math.h"

#include <functional>

namespace Engine {
class RectTransform;
}

class Slider2D : public BaseScript,
                 public Engine::IPointerDownHandler,
                 public Engine::IDragHandler,
                 public Engine::IInitializePotentialDragHandler {
public:
    using OnValueChangeEvent = Engine::Event<float, float>;

    // Added to the handle at the pad's first frame: drags that start on the handle move it too.
    class Slider2DHandler : public BaseScript,
                            public Engine::IDragHandler,
                            public Engine::IInitializePotentialDragHandler {
    public:
        Engine::Handle<Engine::RectTransform> drageAbleArea;
        Engine::Handle<Slider2D> _baseClass;
        void OnDrag(Engine::PointerEventData& e) override;
        void OnInitializePotentialDrag(Engine::PointerEventData& e) override { e.useDragThreshold = false; }
        void VisitReferences(Engine::ReferenceVisitor& v) override;
    };

    Engine::Vector2 value() const;
    // Places the handle; reports nothing.
    void value(Engine::Vector2 v);

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnInitializePotentialDrag(Engine::PointerEventData& e) override { e.useDragThreshold = false; }
    void CallBackOnDrag();

    // Listeners a template binds, then the code-set callback.
    OnValueChangeEvent _onValueChange;
    std::function<void(float, float)> onValueChange;

    // Template settings: the handle is a child of the drag area.
    Engine::Handle<Engine::RectTransform> _handle;
    Engine::Handle<Engine::RectTransform> _dragAbleArea;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnFirstFrame() override;

private:
    friend class Slider2DHandler;
    bool MoveHandleTo(Engine::PointerEventData& e);
    Engine::Handle<Slider2DHandler> _handleObject;
};
