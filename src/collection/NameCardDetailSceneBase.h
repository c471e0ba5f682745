#pragma once
// NameCardDetailSceneBase: the page base of the card detail pagers: one card per page, both sides
// at once, paged sideways in the album's order (the album's display list built from the same cache
// with the same stored sort and filter, so that the tapped thumbnail's index is the page index).
// Only the visible pages have views; every page controller shares one records array. The buttons
// common to both detail pages (preview, flip, default side, favourite, profile, delete) act on the
// current page; subclasses check the index of every handler against the pages there are.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collection/PoolableNameCardDetailElementController.h"
#include "collection/PoolableNameCardDetailElementView.h"
#include "core/Filter.h"
#include "core/SortParam.h"
#include "ui/PageScene.h"
#include "ui/PagerView.h"
#include "ui/PoolableScrollList.h"

namespace Engine {
class Graphic;
class TextLabel;
} // namespace Engine
class CommonButton;

class NameCardDetailSceneBase : public PageScene {
public:
    using Controller = Quor::PoolableNameCardDetailElementController;
    // The two gaps are ideographic spaces.
    static constexpr const char* DATE_FMT = "{0:yyyy年\u3000MM月\u3000dd日}";

    // Template settings.
    Engine::Handle<CommonButton> _previewBtn;
    Engine::Handle<CommonButton> _profileBtn;
    Engine::Handle<CommonButton> _swapBtn;
    Engine::Handle<CommonButton> _settingSwapBtn;
    Engine::Handle<CommonButton> _deleteBtn;
    Engine::Handle<CommonButton> _favBtn;
    Engine::Handle<Engine::TextLabel> _favText;
    Engine::Handle<Engine::Graphic> _favTextBase;
    Engine::Handle<Quor::PoolablePagerView> _pagerView;
    Engine::Handle<Quor::PoolableNameCardDetailElementView> _elementViewTemplate;

    Quor::PoolableScrollList<Controller> _elementList;

    virtual void SetupSortAndFilter() = 0;
    virtual void SetupShowingItem(int pageIndex) = 0;
    virtual void ChangeFavoriteStatus(bool isFav);
    virtual void OnChangePage(int pageIndex) = 0;
    virtual void OnClickSwap();
    virtual void OnClickSettingSwap();
    virtual void OnClickDelete() = 0;
    virtual void OnClickProfile() = 0;

    void Init() override;
    void SceneStart() override;

    void SetupHasBothSideItem();
    void SetupFavoriteStatus(bool isFav);
    void OnClickFavorite();
    void OnClickPreview();
    void OnPreviewChangedIndex(int index);

    // The pager's page, and its controller (null outside the pages).
    int currentPageIndex();
    Controller* CurrentController();
    // The pager's page when it names a page, else none.
    std::optional<int> ValidPage();
    int pageCount() const { return _elementList.Count(); }
    bool isFavorite() const { return _isFavorite; }
    Quor::SortParam sortParam() const { return _sortParam; }
    Quor::NameCardFilterType filterType() const { return _filterType; }

    // Formats a date label.
    static std::string FormatDate(const Quor::DateTime& date);

    // The common page layout: pager, page template and the common buttons, on root for the page.
    static void BuildDetailLayout(Engine::Node& root, NameCardDetailSceneBase& page);
    // The right-hand button column: rows 0 to 5 are the common buttons, the pages add theirs
    // below; ten rows fit above the page's bottom.
    static CommonButton& ColumnButton(Engine::Node& area, const char* name, const std::string& text, int row);
    static Engine::Vector2 ColumnPosition(int row) { return {770, 370 - 84 * static_cast<float>(row)}; }
    static constexpr Engine::Vector2 ColumnButtonSize{300, 76};
    // A pager of one page of pageSize per element, its top-left corner at (x, y) of area.
    static Quor::PoolablePagerView& BuildPager(Engine::Node& area, Engine::Vector2 pageSize, float x, float y);

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    // Rebuilds every page controller from the records and moves to focusIndex.
    template <class TElement, class TData>
    void ReInitData(const std::vector<std::shared_ptr<TData>>& records, int focusIndex, bool immediate) {
        auto array = std::make_shared<const std::vector<std::shared_ptr<TData>>>(records);
        typename Quor::PoolableScrollList<Controller>::Items controllers;
        controllers.reserve(array->size());
        Engine::Handle<NameCardDetailSceneBase> self(this);
        for (std::size_t i = 0; i < array->size(); ++i) {
            auto controller = std::make_shared<TElement>();
            controller->Init(typename TElement::DataArray(array), static_cast<int>(i), [self](int index) {
                if (auto* page = self.get()) page->OnPreviewChangedIndex(index);
            });
            controllers.push_back(std::move(controller));
        }
        _elementList.Reset(controllers);
        if (auto* pager = _pagerView.get()) pager->GoToPage(focusIndex, immediate);
        SetupShowingItem(focusIndex);
    }

    Quor::SortParam _sortParam{Quor::NameCardSortType::CreatedDate, Quor::SortOrder::Desc};
    Quor::NameCardFilterType _filterType = Quor::NameCardFilterType::ShowAll;
    bool _isFavorite = false;
};
