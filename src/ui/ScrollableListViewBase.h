#pragma once
// ScrollableListViewBase: what the pooled and the simple list views share: the scroll area and
// the shown area that defines the visible window, content margins, direction and alignment,
// scrolling to an element, locking the scroll axis while everything fits, feeding the fading
// scrollbar, and one late re-tiling when the shown area changes size during the first frames.
//
// Content coordinates: x grows right from the content's left edge, y grows up from its top edge
// (laid-out rows have negative y). The content is anchored and pivoted at its top-left corner.

#include "core/BaseScript.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/ScrollRect.h"
#include "engine/tween/Tween.h"

namespace Quor {

class VisualizeScrollingScrollbarBase;

enum class ScrollListDirection : int { Horizontal = 0, Vertical = 1 };
enum class AlignmentOption : int { Left = 0, Center = 1, Right = 2 };
enum class Orientation : int { Pivot = 0, Center = 1, Top = 2, Bottom = 3 };

// Live list element (see ScrollableElementBase).
class IScrollableElement {
public:
    virtual float viewWidth() const = 0;
    virtual Engine::RectTransform& rectTransform() const = 0;
    virtual int elementCountForEachRow() const = 0;
    virtual bool IsShowing() const = 0;
    virtual void UpdateVisibility(bool visible) = 0;

protected:
    ~IScrollableElement() = default;
};

class ScrollableListViewBase : public BaseScript {
public:
    struct Padding {
        float _top = 0, _bottom = 0, _left = 0, _right = 0;
        Padding() = default;
        Padding(float top, float bottom, float left, float right)
            : _top(top), _bottom(bottom), _left(left), _right(right) {}
        float top() const { return _top; }
        float bottom() const { return _bottom; }
        float left() const { return _left; }
        float right() const { return _right; }
    };

    // Template settings.
    Engine::Handle<Engine::ScrollRect> _scrollRect;
    Engine::Handle<Engine::RectTransform> _showRectTransform;
    Padding _contentPadding;
    bool _scrollbarVisibleOnlyWhenScrolling = false;
    bool _scrollAutoLock = true;
    ScrollListDirection _direction = ScrollListDirection::Vertical;
    AlignmentOption _alignment = AlignmentOption::Center;

    Engine::ScrollRect* scrollRect() const { return _scrollRect.get(); }
    const Padding& contentPadding() const { return _contentPadding; }
    void contentPadding(const Padding& padding);
    ScrollListDirection direction() const { return _direction; }
    AlignmentOption alignment() const { return _alignment; }

    virtual int Count() const { return 0; }
    // The element object (an IScrollableElement or an element view) at a scroll rate 0..1.
    virtual Engine::Component* GetVerticalScrollbarLocateElement(float scrollRate) = 0;
    virtual void ReTileImmediate() { ResetTilingStatus(); }
    // Wired to the scroll area's value-changed event by the list's template.
    virtual void OnScrollRectValueChanged(Engine::Vector2 value);
    virtual void ResetTilingStatus();
    virtual void UpdateRowsVisibility() = 0;

    // Offsets of the top-left corner of `to` inside `from` (0 at from's top / left edge).
    static float GetRectTransformTopOffset(const Engine::RectTransform& from, const Engine::RectTransform& to);
    static float GetRectTransformLeftOffset(const Engine::RectTransform& from, const Engine::RectTransform& to);

    void ScrollTo(IScrollableElement* element, Orientation elementOrientation = Orientation::Pivot,
                  Orientation viewportOrientation = Orientation::Center, bool clamp = true);
    void ScrollTo(IScrollableElement* element, float normalizedElementOrientation, float normalizedViewportOrientation,
                  bool clamp = true);
    Engine::TweenPtr ScrollTo(IScrollableElement* element, float duration,
                              Orientation elementOrientation = Orientation::Pivot,
                              Orientation viewportOrientation = Orientation::Center, bool clamp = true);
    Engine::TweenPtr ScrollTo(IScrollableElement* element, float duration, float normalizedElementOrientation,
                              float normalizedViewportOrientation, bool clamp = true);

    float CalculateScrollTargetAnchoredPositionY(const Engine::RectTransform& elementRectTransform,
                                                 float normalizedElementOrientation,
                                                 float normalizedViewportOrientation, bool clamp) const;
    // Throws std::logic_error (not implemented) for a value outside the enumeration.
    static float CalculateNormalizedOrientation(Orientation orientation, float pivotY);

    // Visible window in content coordinates.
    float WindowTop() const;
    float WindowLeft() const;
    float ShownHeight() const;
    float ShownWidth() const;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnFirstFrame() override;

    void Align();
    void CheckScrollAvalible();
    void ShowScrollbarWhenScrolling();
    Engine::RectTransform* content() const;
    Engine::RectTransform& viewport() const;
    Engine::RectTransform& shownArea() const;

    std::function<void(ScrollableListViewBase&)> _onUpdateRowsVisibility;
    Engine::RoutineHandle _coAutoLockScroll;

private:
    Engine::Routine CoAutoLockScroll();
    Engine::Routine CoReTileAfterCanvasResize();
    Engine::Routine CoFirstFrame();

    Engine::Handle<VisualizeScrollingScrollbarBase> _verticalVSScrollbar;
    Engine::Handle<VisualizeScrollingScrollbarBase> _horizontalVSScrollbar;
};

} // namespace Quor
