/*
 * Holds a scrollbar handle at a fixed length and turns its position into the date of a list
 * element. Setup computes the length once as a share of the sliding area, and it is written again
 * after each scroll and each later enabling. Pressing or dragging the handle asks the parent list
 * for the element at that position and puts its date in the balloon, which release hides.
 */
#include "ui/DateTimeScrollbar.h"

#include "ui/IDateTimeElement.h"
#include "ui/ScrollableListViewBase.h"

#include <cstdio>

namespace Quor {

void DateTimeScrollbar::OnCreate() {
    VisualizeScrollingScrollbarBase::OnCreate();
    _scrollableListView = GetComponentInParent<ScrollableListViewBase>(true);
    if (auto* label = _dateTimeLbl.get()) label->text("");
    if (auto* balloon = _dateTimeObj.get()) balloon->SetActive(false);
    if (auto* rect = _defaultRect.get()) {
        Engine::Vector2 size = rectTransform().sizeDelta();
        size.x = rect->rect().width;
        rectTransform().sizeDelta(size);
    }
}

void DateTimeScrollbar::OnEnabled() {
    VisualizeScrollingScrollbarBase::OnEnabled();
    // The first enabling computes the size; later ones only reapply it, a frame later.
    if (_initialized)
        StartTask(CoSetSizeNextFrame());
    else
        Setup();
}

void DateTimeScrollbar::OnFirstFrame() {
    VisualizeScrollingScrollbarBase::OnFirstFrame();
    StartTask(CoSetupNextFrame());
}

Engine::Routine DateTimeScrollbar::CoSetSizeNextFrame() {
    co_yield nullptr;
    if (auto* bar = _scrollbar.get()) bar->size(_size);
}

Engine::Routine DateTimeScrollbar::CoSetupNextFrame() {
    co_yield nullptr;
    // OnEnabled may already have run Setup, which should happen only once.
    if (!_initialized) Setup();
}

void DateTimeScrollbar::Setup() {
    _initialized = true;
    const float sliding = _slidingAreaRect ? _slidingAreaRect->rect().height : 0;
    // The bar takes its size as a fraction: a default rectangle 80 high in a sliding area of 400
    // gives 0.2. A missing or zero-height area gives 0 instead of a division by zero.
    _size = (_defaultRect && sliding > 0) ? _defaultRect->rect().height / sliding : 0;
    if (auto* bar = _scrollbar.get()) bar->size(_size);
    if (auto* list = _scrollableListView.get())
        if (auto* sr = list->scrollRect())
            _valueChanged = sr->onValueChanged.Subscribe([this](Engine::Vector2) {
                // The scroll area resizes the handle to the content; keep the fixed length.
                if (auto* bar = _scrollbar.get()) bar->size(_size);
            });
}

void DateTimeScrollbar::OnPointerDown(Engine::PointerEventData& e) {
    VisualizeScrollingScrollbarBase::OnPointerDown(e);
    // The text is updated before the balloon appears, so it does not open with the previous date.
    ShowDate();
    if (auto* balloon = _dateTimeObj.get()) balloon->SetActive(true);
}

void DateTimeScrollbar::OnDrag(Engine::PointerEventData&) { ShowDate(); }

void DateTimeScrollbar::OnPointerUp(Engine::PointerEventData& e) {
    VisualizeScrollingScrollbarBase::OnPointerUp(e);
    if (auto* balloon = _dateTimeObj.get()) balloon->SetActive(false);
}

void DateTimeScrollbar::ShowDate() {
    Engine::Scrollbar* bar = _scrollbar.get();
    ScrollableListViewBase* list = _scrollableListView.get();
    if (!bar || !list) return;
    const float v = bar->value();
    // Counts from the top: a bottom-to-top bar at 0.75 gives 0.25.
    const float position = bar->direction() == Engine::ScrollbarDirection::BottomToTop ? 1 - v : v;
    auto* element = dynamic_cast<Core::IDateTimeElement*>(list->GetVerticalScrollbarLocateElement(position));
    if (!element) return;
    const Quor::DateTime date = element->dateTime();
    // Neighbouring elements often share a date; the label is rewritten only when it changes.
    if (date == _currentDate) return;
    _currentDate = date;
    // A four-digit year needs ten characters and the terminator; snprintf cuts anything beyond the
    // buffer.
    char text[16];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", date.year(), date.month(), date.day());
    if (auto* label = _dateTimeLbl.get()) label->text(text);
}

void DateTimeScrollbar::VisitReferences(Engine::ReferenceVisitor& v) {
    VisualizeScrollingScrollbarBase::VisitReferences(v);
    v(_dateTimeObj);
    v(_dateTimeLbl);
    v(_defaultRect);
    v(_slidingAreaRect);
    v(_scrollableListView);
}

} // namespace Quor
