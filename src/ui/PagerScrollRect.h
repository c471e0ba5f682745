#pragma once
// PagerScrollRect: a scroll area that shows one page at a time. It snaps to the nearest page by
// per-frame interpolation, turns a page on a quick flick, keeps page dots and previous/next
// buttons in step and can wrap the page index around. Page i of n lies at normalized position
// i / (n - 1) on each axis whose scrolling is on.

#include "core/IUpdatable.h"
#include "engine/scene/Color.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScrollRect.h"

#include <functional>
#include <vector>

class CommonButton;

namespace Quor {

// A page dot component that reacts to its page becoming current (sprite swaps and the like).
class IPageDotState {
public:
    virtual void SetState(bool isCurrent) = 0;

protected:
    ~IPageDotState() = default;
};

class PagerScrollRect : public Engine::ScrollRect, public Core::IUpdatable {
public:
    // Template settings.
    Engine::Handle<CommonButton> _prevButton;
    Engine::Handle<CommonButton> _nextButton;
    Engine::Handle<Engine::Node> _pageIndexRoot;
    Engine::Handle<Engine::Node> _pageIndexTemplate;
    bool _alwaysShowPageIndex = true;
    Engine::Color _pageIndexOnColor = Engine::Color::white();
    Engine::Color _pageIndexOffColor = Engine::Color::white();
    int _itemPerPage = 6;
    float _smooth = 10;
    bool _alwaysShowButton = true;
    int _totalPages = 0;
    float _speedToChangePage = 1.5f;

    void SetOnChangePageCallback(std::function<void(int)> onChangePage) { _onChangePage = std::move(onChangePage); }
    void SetItemNumber(int number);
    void GoToPage(int index, bool immediate = false);
    void SetInteractable(bool isInteractable);
    void SetInteractableScrollLoop(bool isScrollInteractable);
    void OnClickPrevButton();
    void OnClickNextButton();

    void GroupUpdate() override;
    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;

    bool isDrag() const { return _isDrag; }
    bool isFinishScroll() const { return _isFinishScroll; }
    int currentPageIndex() const { return _currentPageIndex; }
    int pageIndex() const;
    int totalPages() const { return _totalPages; }
    bool isScrollLoop() const { return _isScrollLoop; }
    bool isInteractable() const { return _isInteractable; }
    Engine::Vector2 targetPosition() const { return _targetPosition; }
    const std::vector<Engine::Handle<Engine::Image>>& pageDots() const { return _pageIndexs; }

    // The nearest page to the current position; moves the index there.
    Engine::Vector2 FindPagePosition(bool fireEvent = true);

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void InitPager();
    void AddPageIndexIfNeed(int totalPage);
    void ChangePageIndex(int newPageIndex, bool fireEvent = true);
    void SetupPageIndex(int index);
    void SetActivePageIndex(int index);
    void ShowHideButtonByPageIndex();
    int Wrap(int index) const;
    float PagePosition(int index) const;

    Engine::Vector2 _targetPosition{};
    bool _isDrag = false;
    bool _isFinishScroll = false;
    int _pageIndex = 0;
    int _currentPageIndex = 0;
    std::vector<Engine::Handle<Engine::Image>> _pageIndexs;
    bool _isScrollLoop = false;
    bool _horizontal = true;
    bool _vertical = true;
    bool _isInteractable = true;
    std::function<void(int)> _onChangePage;
    Engine::Vector2 _beginDragPosition{};
    double _beginDragTime = 0;
};

} // namespace Quor
