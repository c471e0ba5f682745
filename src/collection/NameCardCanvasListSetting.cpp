/*
 * Turns a set of data items into live thumbnail elements cloned from one template, and carries
 * clicks, selection and side flips to them. SetUp stores the callbacks, binds the scroll view and
 * ends in Rebuild, which ReInitData repeats for new data. The callbacks and the selection mode
 * stay in the list, so elements made by a later rebuild receive them too. The lambdas handed out
 * hold a handle to the list and do nothing once it is gone.
 */
#include "collection/NameCardCanvasListSetting.h"

#include "collection/CardListTemplates.h"

using Element = NameCardCanvasListSetting::Element;

void NameCardCanvasListSetting::BindList() {
    Quor::ScrollableListView* view = _scrollView.get();
    if (!view) return;
    Engine::Handle<NameCardCanvasListSetting> self(this);
    view->Init(elementList, [self](Quor::ScrollableListViewBase& listView) {
        if (auto* list = self.get(); list && list->_onUpdateRowsVisibility) list->_onUpdateRowsVisibility(listView);
    });
}

void NameCardCanvasListSetting::Rebuild(const std::vector<std::any>& items) {
    // Removed elements go at the end of the frame; an image that answers before then is not the
    // screen's concern any more.
    for (const auto& item : elementList)
        if (Element* element = item.get()) element->OnImageChange(nullptr);
    elementList.Clear();
    Quor::ScrollableListView* view = _scrollView.get();
    const Element* tmpl = _elementTemplate.get();
    // The old elements are already out of the list here, so a missing view or template leaves it
    // empty.
    if (!view || !tmpl) return;
    Engine::Handle<NameCardCanvasListSetting> self(this);
    auto onClick = [self](Element& element) {
        if (auto* list = self.get()) list->OnClickThumb(element);
    };
    std::vector<Element*> built;
    built.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        Element* element = view->InstantiateAsContentChild(*tmpl);
        if (!element) continue;
        element->node().SetActive(true);
        // Must precede SetUp, which in the canvas elements already requests the image.
        element->OnImageChange(_onImageChanged);
        element->SetUp(items[i], _selectableMode, onClick);
        // This is the item's index, not the list position: if the clone for item 1 of 3 fails, the
        // list holds indices 0 and 2.
        element->buttonIndex = static_cast<int>(i);
        built.push_back(element);
    }
    typename Quor::ScrollableList<Element>::Items added(built.begin(), built.end());
    elementList.AddRange(added);
}

void NameCardCanvasListSetting::OnClickThumb(Element& element) {
    // Selection changes first, so the click callback sees the new state.
    if (_selectableMode) SetSelect(element);
    if (_onClickThumb) _onClickThumb(element);
}

void NameCardCanvasListSetting::SetSelect(Element& clicked) {
    // Multiple selection toggles the clicked card. Single selection sets it and clears the rest,
    // so a second click on the same card leaves it selected.
    if (!_isSingleSelect) {
        clicked.SelectCard(!clicked.isSelecting, false);
        return;
    }
    for (const auto& item : elementList)
        if (Element* element = item.get()) element->SelectCard(element == &clicked, false);
}

void NameCardCanvasListSetting::SetSelectableMode(bool selectable, bool singleSelect) {
    _selectableMode = selectable;
    _isSingleSelect = singleSelect;
    for (const auto& item : elementList) {
        Element* element = item.get();
        if (!element) continue;
        element->SetSelectableMode(selectable, false);
        // Leaving the mode drops the selection; entering it leaves existing selections alone.
        if (!selectable) element->SelectCard(false, true);
    }
}

void NameCardCanvasListSetting::UnSelectAll() {
    for (const auto& item : elementList)
        if (Element* element = item.get()) element->SelectCard(false, false);
}

void NameCardCanvasListSetting::SwapSide(bool isFront) {
    for (int i = 0; i < elementList.Count(); ++i)
        if (Element* element = elementList[i]) element->Swap(isFront, WaveDelay(i), std::nullopt);
}

void NameCardCanvasListSetting::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_scrollView);
    v(_elementTemplate);
}

NameCardCanvasListSetting& NameCardCanvasListSetting::BuildTemplate(
    Engine::Node& root, Engine::Vector2 size, const std::function<Element&(Engine::Node&)>& buildElement) {
    auto& view = Quor::CardListTemplates::ScrollArea<Quor::ScrollableListView>(Engine::UiBuilder(root), size);
    auto& list = root.AddComponent<NameCardCanvasListSetting>();
    list._scrollView.Reset(&view);
    Engine::Node& elementNode = Engine::Node::Create("ElementTemplate", &root);
    Element& element = buildElement(elementNode);
    // Clones are made from this node, so it stays hidden and Rebuild activates each copy.
    elementNode.SetActive(false);
    list._elementTemplate.Reset(&element);
    return list;
}
