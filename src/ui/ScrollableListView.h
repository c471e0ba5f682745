#pragma once
// ScrollableListView: a list of live elements for short lists. Every element is its own node
// under the content for as long as it is in the list; the view lays them out in rows and only
// tells them when they enter or leave the visible window. Removing an element from the list
// destroys its node. The view listens to one list at a time and stops listening when it binds
// another or goes.

#include "core/SceneObjectExtension.h"
#include "ui/ScrollableList.h"
#include "ui/ScrollableListViewBase.h"

#include <functional>
#include <limits>
#include <vector>

namespace Quor {

class ScrollableElementBase : public BaseScript, public IScrollableElement {
public:
    // Template setting; the element's own rect when unset.
    Engine::Handle<Engine::RectTransform> _rectTransform;

    Engine::RectTransform& rectTransform() const override;
    int elementCountForEachRow() const override { return 1; }
    float viewWidth() const override { return rectTransform().sizeDelta().x; }
    bool IsShowing() const override { return _isShowing; }
    void UpdateVisibility(bool visible) override;
    virtual void Show() {}
    virtual void Hide() {}

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    bool _isShowing = true;
};

// A page as wide as the pager's viewport; pages are active only while in view.
class ScrollablePagerElementBase : public ScrollableElementBase {
public:
    int elementCountForEachRow() const override { return std::numeric_limits<int>::max(); }
    float viewWidth() const override;
    void Show() override;
    void Hide() override;
    Engine::RectTransform* viewPort() const;

private:
    mutable Engine::Handle<Engine::RectTransform> _viewPort;
};

// An element as the view keeps it: null once its component is destroyed, so a row never
// reaches into an element that something else destroyed.
class ScrollableElementRef {
public:
    template <class T>
    ScrollableElementRef(T* element) : _element(element), _life(element) {}
    IScrollableElement* get() const { return _life ? _element : nullptr; }

private:
    IScrollableElement* _element;
    Engine::Handle<Engine::Component> _life;
};

class ScrollableListView : public ScrollableListViewBase {
public:
    using Elements = std::vector<ScrollableElementRef>;

    class Row {
    public:
        // `firstElement` is live.
        Row(const Padding& padding, float leftPosX, float topPosY, ScrollableElementRef firstElement)
            : _topPosY(topPosY), _leftPosX(leftPosX), _contentPadding(padding),
              maxElementCount(firstElement.get()->elementCountForEachRow()) {
            Add(firstElement);
        }
        int count() const { return static_cast<int>(_elements.size()); }
        bool showing() const { return _showing; }
        float topPosY() const { return _topPosY; }
        float bottomPosY() const { return _topPosY - _tallestElementHeight; }
        float rightPosX() const { return _leftPosX + _width; }
        float leftPosX() const { return _leftPosX; }
        float width() const { return _width; }
        const Elements& elements() const { return _elements; }
        void Add(ScrollableElementRef element);
        bool CanContainMoreElement() const { return count() < maxElementCount; }
        void UpdateVisibility(bool visible) { _showing = visible; }
        // The first element, or null (none, or destroyed).
        IScrollableElement* GetFirstSlotOrDefault() const {
            return _elements.empty() ? nullptr : _elements.front().get();
        }
        void Tile();

    private:
        Elements _elements;
        float _topPosY;
        float _leftPosX;
        Padding _contentPadding;
        float _tallestElementHeight = 0;
        bool _showing = true;
        float _width = 0;

    public:
        int maxElementCount;
    };

    template <class T>
    void Init(ScrollableList<T>& elementList,
              std::function<void(ScrollableListViewBase&)> onUpdateRowsVisibility = nullptr);

    // Copies the template's node under the content; the copy is not in any list yet.
    template <class T>
    T* InstantiateAsContentChild(const T& elementTemplate) {
        Engine::RectTransform* c = content();
        Engine::Node& copy =
            elementTemplate.node().scene().Instantiate(elementTemplate.node(), c ? &c->node() : nullptr, false);
        return copy.template GetComponent<T>();
    }

    int Count() const override { return _count; }
    Engine::Component* GetVerticalScrollbarLocateElement(float scrollRate) override;
    void ReTileImmediate() override;
    void UpdateRowsVisibility() override;

    const std::vector<Row>& rows() const { return _rows; }

protected:
    void OnDestroyed() override;

    virtual void OnElementsAdded(const Elements& addedElements);
    virtual void OnElementsRemoved(const Elements& removedElements);
    virtual void OnElementsChanged();

private:
    void Add(const Elements& addElements);
    Engine::Vector2 CalculateContentSize() const;
    void Refresh();
    void RefreshWhenFree();

    std::vector<Row> _rows;
    const void* _elementCollection = nullptr; // identity of the bound list
    std::weak_ptr<const void> _boundLife;
    std::function<Elements()> _entries;
    std::vector<Engine::Subscription> _removeCurrentListeners;
    int _count = 0;
    int _walking = 0;
    bool _pendingRefresh = false;
};

template <class T>
void ScrollableListView::Init(ScrollableList<T>& elementList,
                              std::function<void(ScrollableListViewBase&)> onUpdateRowsVisibility) {
    _onUpdateRowsVisibility = std::move(onUpdateRowsVisibility);
    if (_elementCollection == &elementList && !_boundLife.expired() &&
        !_boundLife.owner_before(elementList.lifetime()) && !elementList.lifetime().owner_before(_boundLife))
        return;
    _removeCurrentListeners.clear();
    using List = ScrollableList<T>;
    auto toElements = [](const typename List::Items& items) {
        Elements elements;
        elements.reserve(items.size());
        for (const auto& item : items)
            if (T* element = item.get()) elements.emplace_back(element);
        return elements;
    };
    _removeCurrentListeners.push_back(
        elementList.onAdded.Subscribe([this, toElements](List& list, const typename List::Items& items) {
            _count = list.Count();
            OnElementsAdded(toElements(items));
        }));
    _removeCurrentListeners.push_back(elementList.onChanged.Subscribe([this](List& list) {
        _count = list.Count();
        OnElementsChanged();
    }));
    _removeCurrentListeners.push_back(
        elementList.onRemoved.Subscribe([this, toElements](List& list, const typename List::Items& items) {
            _count = list.Count();
            OnElementsRemoved(toElements(items));
        }));
    _elementCollection = &elementList;
    _boundLife = elementList.lifetime();
    _entries = [list = &elementList, toElements] { return toElements(list->items()); };
    _count = elementList.Count();
    _rows.clear();
    Add(_entries());
}

} // namespace Quor
