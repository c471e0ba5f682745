#pragma once
// PagerView and PoolablePagerView: horizontal list views whose scroll area is a PagerScrollRect.
// Every change of the bound list sets the page count (and, with the auto-lock on, whether the
// pager can be dragged); a re-tiling keeps the current page in view. PagerView serves a few live
// pages, PoolablePagerView long pooled lists.

#include "ui/PagerScrollRect.h"
#include "ui/PoolableScrollListView.h"
#include "ui/ScrollableListView.h"

namespace Quor {

class PagerView : public ScrollableListView {
public:
    int pageIndex();
    void SetOnChangePageCallback(std::function<void(int)> onChangePage);
    void GoToPage(int pIndex, bool immediate = false);
    void SetInteractable(bool isInteractable);
    void ReTileImmediate() override;
    PagerScrollRect* pager();

protected:
    void OnCreate() override;
    void OnElementsAdded(const Elements& addedElements) override;
    void OnElementsRemoved(const Elements& removedElements) override;
    void OnElementsChanged() override;

private:
    void OnChangeElementNumber();
    Engine::Handle<PagerScrollRect> _psr;
    bool _psrLooked = false;
};

class PoolablePagerView : public PoolableScrollListView {
public:
    // Template setting: the pager's wrap-around mode.
    bool _isScrollInteractable = false;

    int pageIndex();
    void SetOnChangePageCallback(std::function<void(int)> onChangePage);
    void GoToPage(int pIndex, bool immediate = false);
    void SetInteractable(bool isInteractable);
    void ReTileImmediate() override;
    PagerScrollRect* pager();

protected:
    void OnCreate() override;
    void OnElementsAdded(std::size_t addedCount) override;
    void OnElementsAddedRange(std::size_t addedCount) override;
    void OnElementsRemoved() override;
    void OnElementsChanged() override;

private:
    void OnChangeElementNumber();
    Engine::Routine CoUpdateVisibilityAfterPageChange();
    Engine::Handle<PagerScrollRect> _psr;
    bool _psrLooked = false;
};

} // namespace Quor
