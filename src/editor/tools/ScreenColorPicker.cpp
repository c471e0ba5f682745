/*
 * Lets the user pick a colour from the drawn screen. ScreenColorPicker wires the button and adds a
 * ScreenColorPickerEvent to the overlay at its first frame; from then on that component turns
 * pointer events into samples. The grab flag, set in Sample and cleared in CoSample, keeps one
 * read in flight at a time.
 */
#include "editor/tools/ScreenColorPicker.h"

#include "core/MonoUpdate.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/HsvColorPicker.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen.h"
#include "engine/scene/ScreenReadback.h"
#include "ui/CommonButton.h"

#include <algorithm>
#include <cmath>

void ScreenColorPickerEvent::OnPointerDown(Engine::PointerEventData& e) {
    if (auto* p = preview.get()) p->node().SetActive(true);
    Sample(e.position);
}

void ScreenColorPickerEvent::OnDrag(Engine::PointerEventData& e) { Sample(e.position); }

void ScreenColorPickerEvent::OnPointerUp(Engine::PointerEventData&) {
    if (auto* p = preview.get()) p->node().SetActive(false);
    if (auto* c = canvas.get()) c->SetActive(false);
}

void ScreenColorPickerEvent::Sample(Engine::Vector2 screen) {
    // A read is pending: this sample is dropped, the next drag samples again.
    if (grab) return;
    grab = true;
    // The overlay hides on release, which stops its tasks: the sample runs on the script runner.
    Quor::Core::MonoUpdate::StartTask(CoSample(screen));
}

Engine::Routine ScreenColorPickerEvent::CoSample(Engine::Vector2 screen) {
    // Taken before the wait, since the component may be gone when the routine resumes; after the
    // wait members are reached through the checked pointer.
    Engine::Handle<ScreenColorPickerEvent> self(this);
    co_yield Engine::WaitForEndOfFrame{};
    ScreenColorPickerEvent* me = self.get();
    if (!me) co_return;
    const int px = static_cast<int>(std::floor(screen.x)), py = static_cast<int>(std::floor(screen.y));
    // Puts the pointer at index 6 of the block: px 100 reads from x 94, and 94 + 6 is 100. On a
    // screen 1080 wide, px 1079 would start at 1073, so the start is held at 1069 and the 11
    // pixels still fit.
    const int x = std::min(Engine::Screen::width() - BlockSize, std::max(0, px - Offset));
    const int y = std::min(Engine::Screen::height() - BlockSize, std::max(0, py - Offset));
    auto block = Engine::ScreenReadback::ReadPixels(x, y, BlockSize, BlockSize);
    // Cleared before the block is checked, so that a failed read does not stop later samples.
    me->grab = false;
    if (!block) co_return;
    // Point filtering keeps the enlarged pixels as sharp squares instead of blending neighbours.
    block->filterMode(Engine::FilterMode::Point);
    if (auto* p = me->preview.get()) p->texture(block);
    if (me->callback) me->callback(block->GetPixel(Offset, Offset));
}

void ScreenColorPickerEvent::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(preview);
    v(canvas);
}

void ScreenColorPicker::OnFirstFrame() {
    BaseScript::OnFirstFrame();
    Engine::Node* overlay = _canvas.get();
    if (!overlay) return;
    if (auto* button = _activateBtn.get())
        button->SetOnClick([this] {
            if (auto* c = _canvas.get()) c->SetActive(true);
        });
    auto& events = overlay->AddComponent<ScreenColorPickerEvent>();
    events.preview = _preview;
    events.canvas = _canvas;
    // Captures the picker's handle by value, so the callback does not depend on this component.
    events.callback = [picker = _colorPicker](Engine::Color c) {
        if (auto* p = picker.get()) p->currentColor(c);
    };
}

void ScreenColorPicker::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_preview);
    v(_canvas);
    v(_activateBtn);
    v(_colorPicker);
}
