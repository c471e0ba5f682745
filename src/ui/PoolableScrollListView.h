#pragma once
// PoolableScrollListView: a list of any length shown through a small, fixed number of element
// views. Entries (element controllers of a PoolableScrollList<T>) are laid out in rows of slots;
// only slots inside the visible window hold a view, taken from a pool of copies of one element
// template and bound to the slot's controller. Reaching the end can ask for more entries.
//
// The view follows its list through scoped subscriptions: a later Init or the view's destruction
// unsubscribes, so a list that outlives the view never calls into it. A change of the list made
// while rows are being walked (by a view's SetupController, for instance) is applied once the
// walk is over.

#include "engine/tween/Tween.h"
#include "ui/ObjectPool.h"
#include "ui/PoolableScrollList.h"
#include "ui/ScrollableListViewBase.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace Quor {

class PoolableScrollElementViewBase : public BaseScript, public IReusable {
public:
    // Template setting; the view's own rect when unset.
    Engine::Handle<Engine::RectTransform> _rectTransform;

    Engine::RectTransform& viewRectTransform() const;
    virtual int elementCountForEachRow() const { return 1; }
    virtual float viewWidth();
    virtual float viewHeight();
    virtual void SetupController(const std::shared_ptr<IPoolableScrollElement>& setupCtrl) = 0;
    virtual void RegisterEvents() = 0;
    virtual void UnregisterEvents() = 0;
    void Cleanup() override { UnregisterEvents(); }
    void Reset() override { node().SetActive(true); }

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};

// Pager pages: as large as the pager's viewport, all in one row.
class PoolableScrollPagerElementViewBase : public PoolableScrollElementViewBase {
public:
    int elementCountForEachRow() const override { return std::numeric_limits<int>::max(); }
    float viewWidth() override;
    float viewHeight() override;
    Engine::RectTransform* viewPort();

private:
    Engine::Handle<Engine::RectTransform> _viewPort;
};

class PoolableScrollListView : public ScrollableListViewBase {
public:
    using ElementPtr = std::shared_ptr<IPoolableScrollElement>;
    static constexpr float LOCK_CONTINUOUS_LOAD_TIME_LIMIT = 1.5f;
    static constexpr int DefaultMaxElementViewNum = 30;
    static constexpr float ContinuousLoadMargin = 20;

    class Row {
    public:
        struct Slot {
            PoolableScrollElementViewBase* view = nullptr;
            Engine::Vector2 size;
            float leftPosX = 0;
            bool isShowing() const { return view && view->node().activeSelf(); }
        };

        Row(int maxElementCount, float leftPosX, float topPosY, const Padding& padding)
            : _maxElementCount(maxElementCount), _topPosY(topPosY), _leftPosX(leftPosX), _contentPadding(padding) {}

        float topPosY() const { return _topPosY; }
        float bottomPosY() const { return _topPosY - _height; }
        float rightPosX() const { return _leftPosX + _width; }
        int count() const { return static_cast<int>(_slots.size()); }
        bool showing() const;
        int hasViewSlotCount() const;
        std::vector<Slot>& slots() { return _slots; }
        const std::vector<Slot>& slots() const { return _slots; }
        bool CanContainMoreElement() const { return count() < _maxElementCount; }
        void Add(const Slot& slot) {
            _height = slot.size.y;
            _slots.push_back(slot);
        }
        Slot* GetFirstSlotOrDefault() { return _slots.empty() ? nullptr : &_slots.front(); }
        void Tile();

    private:
        int _maxElementCount;
        std::vector<Slot> _slots;
        float _topPosY;
        float _leftPosX;
        Padding _contentPadding;
        float _width = 0;
        float _height = 0;
    };

    ~PoolableScrollListView() override;

    template <class T>
    void Init(PoolableScrollList<T>& elementList, PoolableScrollElementViewBase& elementTemplate,
              std::function<void(ScrollableListViewBase&)> onUpdateRowsVisibility = nullptr);

    void SetContinuousLoadItemsEvent(std::function<void(PoolableScrollListView&)> onContinuousLoadItems) {
        _onContinuousLoadItems = std::move(onContinuousLoadItems);
    }
    std::vector<PoolableScrollElementViewBase*> GetAllView() const;
    void ScrollToIndex(int index);
    Engine::TweenPtr ScrolllToRows(float rowCount, float duration = 0);

    int Count() const override { return static_cast<int>(_elementCollection.size()); }
    Engine::Component* GetVerticalScrollbarLocateElement(float scrollRate) override;
    void ReTileImmediate() override;
    void OnScrollRectValueChanged(Engine::Vector2 value) override;
    void UpdateRowsVisibility() override;

    // Inspection.
    const std::vector<Row>& rows() const { return _rows; }
    int maxElementViewNum() const { return _maxElementViewNum; }
    Engine::Vector2 elementViewSize() const { return _elementViewSize; }
    const std::vector<PoolableScrollElementViewBase*>& showingElementViews() const { return _showingElementViewList; }
    int createdViewCount() const { return _objectPool ? _objectPool->createdCount() : 0; }
    bool lockCheckContinuousLoad() const { return _lockCheckContinuousLoad; }
    const std::vector<ElementPtr>& elements() const { return _elementCollection; }

protected:
    void OnDestroyed() override;

    virtual void OnElementsAdded(std::size_t addedCount);
    virtual void OnElementsAddedRange(std::size_t addedCount);
    virtual void OnElementsRemoved();
    virtual void OnElementsChanged();

private:
    struct BoundList {
        std::function<void(std::vector<ElementPtr>&)> copyEntries;
        std::vector<Engine::Subscription> subscriptions;
    };

    void SetupViewFactory(PoolableScrollElementViewBase& elementTemplate);
    void BindList(BoundList bound);
    void UnbindList();
    void ComputeViewBudget();
    // Entries [from, _elementCollection.size()) are laid out at the end.
    void Add(std::size_t from, bool align);
    void Rebuild();
    void AppendAdded(std::size_t addedCount);
    void RebuildFromList();
    void CopyEntries();
    bool DeferWhileWalking();
    void FinishWalk();
    Engine::Vector2 CalculateContentSize() const;
    void VerticalPass();
    void HorizontalPass();
    void ClearRows();
    void NoteHeldRow(int rowIndex);
    void SetSlotVisibility(Row::Slot& slot, int slotIndex, int rowIndex, bool visible);
    PoolableScrollElementViewBase* ObtainElement(const ElementPtr& controller);
    void ReturnElementToPool(PoolableScrollElementViewBase* view);
    void ReturnAllElementToPool();
    bool CheckContinuousLoadItems();
    static bool Differs(float a, float b) { return std::abs(a - b) > std::numeric_limits<float>::denorm_min(); }

    std::vector<Row> _rows;
    std::vector<ElementPtr> _elementCollection;
    Engine::Vector2 _elementViewSize{};
    int _elementCountForEachRow = 1;
    int _maxElementViewNum = DefaultMaxElementViewNum;
    std::function<void(PoolableScrollListView&)> _onContinuousLoadItems;
    double _lastCheckContinuousLoadTime = 0;
    bool _lockCheckContinuousLoad = false;
    std::vector<int> _visibilityIndexs;
    // Rows that may hold a view, ascending: with the rows in the window, all a vertical pass walks.
    std::vector<int> _heldRows;
    std::vector<int> _stillHeld;
    std::vector<PoolableScrollElementViewBase*> _showingElementViewList;
    std::unique_ptr<SceneObjectPool<PoolableScrollElementViewBase>> _objectPool;
    BoundList _bound;
    int _walking = 0;
    bool _pendingRebuild = false;
};

template <class T>
void PoolableScrollListView::Init(PoolableScrollList<T>& elementList, PoolableScrollElementViewBase& elementTemplate,
                                  std::function<void(ScrollableListViewBase&)> onUpdateRowsVisibility) {
    SetupViewFactory(elementTemplate);
    _onUpdateRowsVisibility = std::move(onUpdateRowsVisibility);
    using List = PoolableScrollList<T>;
    BoundList bound;
    bound.copyEntries = [list = &elementList, life = elementList.lifetime()](std::vector<ElementPtr>& out) {
        if (life.expired()) return;
        out.assign(list->begin(), list->end());
    };
    bound.subscriptions.push_back(
        elementList.onAdded.Subscribe([this](List&, const typename List::Item&) { OnElementsAdded(1); }));
    bound.subscriptions.push_back(elementList.onAddedRange.Subscribe(
        [this](List&, const typename List::Items& items) { OnElementsAddedRange(items.size()); }));
    bound.subscriptions.push_back(elementList.onChanged.Subscribe([this](List&) { OnElementsChanged(); }));
    bound.subscriptions.push_back(
        elementList.onRemoved.Subscribe([this](List&, const typename List::Items&) { OnElementsRemoved(); }));
    BindList(std::move(bound));
}

} // namespace Quor
