#pragma once
// NameCardCanvasListSetting: a short thumbnail list (every element a live object): one element
// per data item, in item order, cloned from the element template; clicks go through the list's
// selection first; side flips run as a wave over all elements.

#include <any>
#include <functional>
#include <vector>

#include "collection/NameCardThumbnailListElementBase.h"
#include "core/BaseScript.h"
#include "ui/ScrollableList.h"
#include "ui/ScrollableListView.h"

class NameCardCanvasListSetting : public BaseScript {
public:
    using Element = Quor::NameCardThumbnailListElementBase;
    using OnElement = std::function<void(Element&)>;
    using OnRows = std::function<void(Quor::ScrollableListViewBase&)>;

    static constexpr float WaveStep = 0.05f;
    // The flip delay of the element at index i: rows of three, each a step later.
    static float WaveDelay(int i) { return static_cast<float>((i + 1) / 3 + i % 3) * WaveStep; }

    // Template settings.
    Engine::Handle<Quor::ScrollableListView> _scrollView;
    Engine::Handle<Element> _elementTemplate;

    Quor::ScrollableList<Element> elementList;

    // A vertical list of size on root, its element template made by buildElement (kept inactive).
    static NameCardCanvasListSetting& BuildTemplate(Engine::Node& root, Engine::Vector2 size,
                                                    const std::function<Element&(Engine::Node&)>& buildElement);

    template <class T>
    void SetUp(const std::vector<T>& items, OnElement onClickThumb, OnRows onUpdateRowsVisibility = nullptr) {
        _onClickThumb = std::move(onClickThumb);
        _onUpdateRowsVisibility = std::move(onUpdateRowsVisibility);
        BindList();
        ReInitData(items);
    }
    template <class T>
    void ReInitData(const std::vector<T>& items) {
        std::vector<std::any> wrapped(items.begin(), items.end());
        Rebuild(wrapped);
    }
    void SetOnImageChanged(OnElement onImageChanged) { _onImageChanged = std::move(onImageChanged); }
    void SetSelectableMode(bool selectable, bool singleSelect);
    void UnSelectAll();
    void SwapSide(bool isFront);
    void OnClickThumb(Element& element);
    void Invoke(Element& element) { OnClickThumb(element); }

    bool isSingleSelect() const { return _isSingleSelect; }
    bool selectableMode() const { return _selectableMode; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void BindList();
    void Rebuild(const std::vector<std::any>& items);
    void SetSelect(Element& element);

    OnElement _onClickThumb;
    OnElement _onImageChanged;
    OnRows _onUpdateRowsVisibility;
    bool _isSingleSelect = true;
    bool _selectableMode = false;
};
