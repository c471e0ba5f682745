#pragma once
// ScreenColorPicker: the colour picker's eyedropper. Its button shows a full-screen overlay; a
// press on the overlay shows the preview and samples, a drag samples again, the release hides
// both (one use per arming). A sample waits for the end of the frame, reads the 11×11 block of
// the drawn screen around the pointer (kept on the screen near its edges), shows it enlarged in
// the preview and hands the block's pixel (6, 6) to the picker.

#include "core/BaseScript.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Color.h"
#include "engine/scene/EventSystem.h"

#include <functional>

namespace Engine {
class RawImage;
class HsvColorPicker;
} // namespace Engine
class CommonButton;

class ScreenColorPickerEvent : public BaseScript,
                               public Engine::IPointerDownHandler,
                               public Engine::IPointerUpHandler,
                               public Engine::IDragHandler,
                               public Engine::IInitializePotentialDragHandler {
public:
    static constexpr int BlockSize = 11;
    static constexpr int Offset = 6; // 5.5 rounded up

    Engine::Handle<Engine::RawImage> preview;
    Engine::Handle<Engine::Node> canvas;
    std::function<void(Engine::Color)> callback;
    bool grab = false;

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnInitializePotentialDrag(Engine::PointerEventData& e) override { e.useDragThreshold = false; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void Sample(Engine::Vector2 screen);
    Engine::Routine CoSample(Engine::Vector2 screen);
};

class ScreenColorPicker : public BaseScript {
public:
    // Template settings.
    Engine::Handle<Engine::RawImage> _preview;
    Engine::Handle<Engine::Node> _canvas;
    Engine::Handle<CommonButton> _activateBtn;
    Engine::Handle<Engine::HsvColorPicker> _colorPicker;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnFirstFrame() override;
};
