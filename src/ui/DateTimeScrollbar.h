#pragma once
// DateTimeScrollbar: a fading scrollbar with a handle of fixed length; while the handle is held a
// balloon shows the date ("yyyy/MM/dd") of the list element at the handle's position.

#include "core/DateTime.h"
#include "engine/scene/Text.h"
#include "ui/VisualizeScrollingScrollbarBase.h"

namespace Quor {

class ScrollableListViewBase;

class DateTimeScrollbar : public VisualizeScrollingScrollbarBase, public Engine::IDragHandler {
public:
    // Template settings.
    Engine::Handle<Engine::Node> _dateTimeObj;
    Engine::Handle<Engine::TextLabel> _dateTimeLbl;
    Engine::Handle<Engine::RectTransform> _defaultRect;
    Engine::Handle<Engine::RectTransform> _slidingAreaRect;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;

    const Quor::DateTime& currentDate() const { return _currentDate; }
    float handleSize() const { return _size; }
    bool initialized() const { return _initialized; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnFirstFrame() override;

private:
    void Setup();
    void ShowDate();
    Engine::Routine CoSetSizeNextFrame();
    Engine::Routine CoSetupNextFrame();

    Engine::Handle<ScrollableListViewBase> _scrollableListView;
    Quor::DateTime _currentDate = Quor::DateTime::MinValue();
    float _size = 0;
    bool _initialized = false;
    Engine::Subscription _valueChanged;
};

} // namespace Quor
