/*
 * Keeps a page index and a target position in step: buttons, flicks and direct calls go through
 * GoToPage, which sets both, and GroupUpdate then eases the scroll position towards the target. A
 * drag suspends that easing, and its end picks a new target from the nearest page or from the
 * flick. Index changes pass through SetupPageIndex, which refreshes dots and buttons before the
 * page callback is raised.
 */
#include "ui/PagerScrollRect.h"

#include "core/MonoUpdate.h"
#include "core/SceneObjectExtension.h"
#include "engine/runtime/Runtime.h"
#include "ui/CommonButton.h"

#include <algorithm>
#include <cmath>

namespace Quor {

using Engine::Vector2;

static double RealNow() { return Engine::Runtime::Current().time().realtimeSinceStartup(); }

// Handles a single step past either end, not a modulo: with 5 pages, -1 gives 4, but 7 gives 0
// rather than 2. Without looping the index comes back unchanged, even out of range.
int PagerScrollRect::Wrap(int index) const {
    if (!_isScrollLoop) return index;
    if (index < 0) return _totalPages - 1;
    if (index >= _totalPages) return 0;
    return index;
}

int PagerScrollRect::pageIndex() const {
    if (_isScrollLoop) {
        if (_pageIndex < 0) return _totalPages - 1;
        if (_pageIndex >= _totalPages) return 0;
    }
    return _pageIndex;
}

// Three pages lie at 0, 0.5 and 1. Fewer than two would divide by zero or less, so they all sit at
// 0.
float PagerScrollRect::PagePosition(int index) const {
    return _totalPages < 2 ? 0.0f : static_cast<float>(index) / static_cast<float>(_totalPages - 1);
}

void PagerScrollRect::OnCreate() {
    ScrollRect::OnCreate();
    if (_totalPages > 0) InitPager();
    if (auto* prev = _prevButton.get()) prev->SetOnClick([this] { OnClickPrevButton(); });
    if (auto* next = _nextButton.get()) next->SetOnClick([this] { OnClickNextButton(); });
}

void PagerScrollRect::OnFirstFrame() {
    ScrollRect::OnFirstFrame();
    if (auto* c = content().get()) normalizedPosition(c->pivot());
    _targetPosition = FindPagePosition(true);
    // SetInteractable(false) switches both axes off; these copies are what it restores later.
    _horizontal = horizontal();
    _vertical = vertical();
}

void PagerScrollRect::OnEnabled() {
    Core::MonoUpdate::AddUpdatable(this);
    ScrollRect::OnEnabled();
}

void PagerScrollRect::OnDisabled() {
    Core::MonoUpdate::RemoveUpdatable(this);
    ScrollRect::OnDisabled();
}

void PagerScrollRect::OnDestroyed() {
    // The dots were cloned under a separately assigned root, so they are destroyed explicitly.
    // Handles whose image is already gone are skipped.
    for (auto& dot : _pageIndexs)
        if (auto* image = dot.get()) Engine::Node::Destroy(image->node());
    _pageIndexs.clear();
    ScrollRect::OnDestroyed();
}

void PagerScrollRect::SetItemNumber(int number) {
    const int per = std::max(1, _itemPerPage);
    // Rounds up: 13 items at 6 per page give (13 + 5) / 6 = 3 pages, and 0 items give none. The
    // minimum of 1 per page rules out a division by zero.
    _totalPages = (std::max(0, number) + per - 1) / per;
    InitPager();
}

void PagerScrollRect::InitPager() {
    const int n = _totalPages;
    if (auto* root = _pageIndexRoot.get()) root->SetActive(_alwaysShowPageIndex || n > 1);
    AddPageIndexIfNeed(n);
    int index = Wrap(_pageIndex);
    if (index < 0)
        index = 0;
    else if (index > n - 1)
        index = std::max(0, n - 1);
    // An unchanged index only refreshes dots and buttons, without a callback. If the count shrinks
    // from 5 to 3 while page 4 is shown, the index becomes 2 and GoToPage jumps there and reports
    // it.
    if (index == _pageIndex)
        SetupPageIndex(index);
    else
        GoToPage(index, true);
}

void PagerScrollRect::AddPageIndexIfNeed(int totalPage) {
    Engine::Node* root = _pageIndexRoot.get();
    if (!root || static_cast<int>(_pageIndexs.size()) == totalPage) return;
    while (static_cast<int>(_pageIndexs.size()) > totalPage) {
        if (auto* image = _pageIndexs.front().get()) Engine::Node::Destroy(image->node());
        // Which dot goes does not matter, since SetActivePageIndex recolours the remaining ones by
        // position.
        _pageIndexs.erase(_pageIndexs.begin());
    }
    const Engine::Node* dotTemplate = _pageIndexTemplate.get();
    // Without a template the list could not grow, so the loop must not start.
    while (dotTemplate && static_cast<int>(_pageIndexs.size()) < totalPage) {
        Engine::Node& dot = SceneObjectExtension::Clone(*dotTemplate, root, true);
        dot.SetActive(true);
        _pageIndexs.emplace_back(dot.GetComponent<Engine::Image>());
    }
}

void PagerScrollRect::GoToPage(int index, bool immediate) {
    const int n = _totalPages;
    // This is what makes a step before the first or past the last page harmless without looping. A
    // looping pager skips the check, so callers wrap the index first.
    if (!_isScrollLoop && (index < 0 || index > n - 1)) return;
    const Vector2 current = normalizedPosition();
    // An axis that does not scroll keeps its present position.
    const Vector2 target{horizontal() ? PagePosition(index) : current.x, vertical() ? PagePosition(index) : current.y};
    _targetPosition = target;
    if (immediate) normalizedPosition(target);
    _isFinishScroll = false;
    // Index, dots and callback change now, not when the scroll arrives.
    ChangePageIndex(index, true);
}

void PagerScrollRect::ChangePageIndex(int newPageIndex, bool fireEvent) {
    if (newPageIndex == _pageIndex) return;
    SetupPageIndex(newPageIndex);
    if (fireEvent && _onChangePage) _onChangePage(currentPageIndex());
}

void PagerScrollRect::SetupPageIndex(int index) {
    _pageIndex = index;
    _currentPageIndex = Wrap(index);
    SetActivePageIndex(_currentPageIndex);
    ShowHideButtonByPageIndex();
}

void PagerScrollRect::SetActivePageIndex(int index) {
    for (std::size_t i = 0; i < _pageIndexs.size(); ++i) {
        Engine::Image* image = _pageIndexs[i].get();
        if (!image) continue;
        const bool on = static_cast<int>(i) == index;
        image->color(on ? _pageIndexOnColor : _pageIndexOffColor);
        for (const auto& c : image->node().components())
            if (auto* state = dynamic_cast<IPageDotState*>(c.get())) state->SetState(on);
    }
}

void PagerScrollRect::ShowHideButtonByPageIndex() {
    // While interaction is off the buttons stay hidden, even if the page changes by code.
    if (!_isInteractable) return;
    auto show = [](const Engine::Handle<CommonButton>& button, bool visible) {
        CommonButton* b = button.get();
        if (!b) return;
        b->node().SetActive(visible);
        if (visible) b->SetButtonEnable(true);
    };
    const int n = _totalPages;
    if (_isScrollLoop) {
        const bool visible = _alwaysShowButton || n > 1;
        show(_prevButton, visible);
        show(_nextButton, visible);
    } else {
        // With 3 pages, page 0 shows only next, page 1 both and page 2 only previous.
        // _alwaysShowButton has no say here, only when looping.
        show(_prevButton, _pageIndex > 0);
        show(_nextButton, _pageIndex < n - 1);
    }
}

void PagerScrollRect::GroupUpdate() {
    if (_isDrag || _isFinishScroll) return;
    // The cap keeps a long frame from overshooting. With _smooth at 10, a 0.02 s frame covers a
    // fifth of the remaining way, and 0.1 s or more lands on the target.
    const float t = std::min(1.0f, _smooth * static_cast<float>(Engine::Runtime::Current().time().deltaTime()));
    const Vector2 current = normalizedPosition();
    const Vector2 next = current + (_targetPosition - current) * t;
    normalizedPosition(next);
    const Vector2 d = next - _targetPosition;
    // Compares squared lengths, so easing ends within about 0.0001 of the target.
    if (d.x * d.x + d.y * d.y <= 9.999999e-9f) _isFinishScroll = true;
}

Vector2 PagerScrollRect::FindPagePosition(bool fireEvent) {
    const int n = _totalPages;
    if (n < 2) return {0, 0};
    auto nearest = [n](float position) {
        int page = 0;
        for (int i = 0; i <= n - 1; ++i) {
            // The bound is the midpoint between pages i - 1 and i. With 5 pages the bounds are
            // 0.125, 0.375 and so on, so 0.3 gives page 1; a position right on a bound takes the
            // higher page.
            if (position >= static_cast<float>(2 * i - 1) / static_cast<float>(2 * (n - 1)))
                page = i;
            else
                break;
        }
        return page;
    };
    const Vector2 current = normalizedPosition();
    Vector2 target = current;
    int page = 0;
    if (horizontal()) {
        page = nearest(current.x);
        target.x = PagePosition(page);
    }
    // With both axes on, the vertical one decides the page index, while each axis still gets its
    // own target.
    if (vertical()) {
        page = nearest(current.y);
        target.y = PagePosition(page);
    }
    ChangePageIndex(page, fireEvent);
    return target;
}

void PagerScrollRect::OnBeginDrag(Engine::PointerEventData& e) {
    ScrollRect::OnBeginDrag(e);
    _beginDragPosition = e.position;
    _beginDragTime = RealNow();
    _isDrag = true;
    _isFinishScroll = false;
}

void PagerScrollRect::OnEndDrag(Engine::PointerEventData& e) {
    ScrollRect::OnEndDrag(e);
    // The page before the drag, kept because FindPagePosition may move _pageIndex below.
    const int s = _pageIndex;
    if (!horizontal() && !vertical()) {
        _isDrag = false;
        return;
    }
    // No callback here, as the end of this method raises it. A looping pager keeps its old target,
    // so a slow drag eases back to the page it left.
    if (!_isScrollLoop) _targetPosition = FindPagePosition(false);
    bool turned = false;
    const double elapsed = RealNow() - _beginDragTime;
    // Pointer travel in screen pixels per second against the width in the viewport's own units,
    // as the flick threshold was tuned; a drag with no elapsed time is no flick.
    if (_speedToChangePage > 0 && elapsed > 0 && _pageIndex == s) {
        const float travel = e.position.x - _beginDragPosition.x;
        const double speed = std::fabs(travel) / elapsed;
        // At a threshold of 1.5 and a width of 400 the speed must exceed 600: 70 pixels in 0.1 s
        // turn the page, 50 do not.
        if (speed > _speedToChangePage * viewRect().rect().width) {
            const int n = _totalPages;
            // Moving the pointer right goes to the previous page, left to the next.
            if (travel > 0) {
                if (s >= 1) {
                    GoToPage(Wrap(s - 1));
                    turned = true;
                } else if (_isScrollLoop) {
                    GoToPage(n - 1);
                    turned = true;
                }
            } else if (travel < 0) {
                if (s < n - 1) {
                    GoToPage(Wrap(s + 1));
                    turned = true;
                } else if (_isScrollLoop) {
                    GoToPage(0);
                    turned = true;
                }
            }
        }
    }
    _isDrag = false;
    // After a flick GoToPage has handled the callback; otherwise it is raised here, even when the
    // page stayed the same.
    if (!turned && _onChangePage) _onChangePage(currentPageIndex());
}

void PagerScrollRect::OnClickPrevButton() { GoToPage(Wrap(_pageIndex - 1)); }
void PagerScrollRect::OnClickNextButton() { GoToPage(Wrap(_pageIndex + 1)); }

void PagerScrollRect::SetInteractable(bool isInteractable) {
    // Set before the buttons are refreshed, because ShowHideButtonByPageIndex returns early while
    // this is false.
    _isInteractable = isInteractable;
    if (isInteractable) {
        horizontal(_horizontal);
        vertical(_vertical);
        ShowHideButtonByPageIndex();
    } else {
        vertical(false);
        horizontal(false);
        if (auto* b = _prevButton.get()) b->node().SetActive(false);
        if (auto* b = _nextButton.get()) b->node().SetActive(false);
    }
}

void PagerScrollRect::SetInteractableScrollLoop(bool isScrollInteractable) {
    _isScrollLoop = isScrollInteractable;
    movementType(Engine::MovementType::Clamped);
}

void PagerScrollRect::VisitReferences(Engine::ReferenceVisitor& v) {
    ScrollRect::VisitReferences(v);
    v(_prevButton);
    v(_nextButton);
    v(_pageIndexRoot);
    v(_pageIndexTemplate);
    v(_pageIndexs);
}

} // namespace Quor
