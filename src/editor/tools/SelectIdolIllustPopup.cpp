/*
 * Fills a popup with a preview of the design and a list of idol rows, one of which can be chosen.
 * InitWithParameter sorts the idols and clones a hidden template row for each, giving it the
 * reference key that identifies its illustration. The toggles share one group and hold the choice
 * themselves; no separate selection is stored. OnClickCancel therefore searches the rows for the
 * one that is on and passes its key to the callback.
 */
#include "editor/tools/SelectIdolIllustPopup.h"

#include "card/canvas/EditableCanvasTwoSidesView.h"
#include "core/TextDefines.h"
#include "engine/scene/Toggle.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/CommonToggleButton.h"
#include "ui/ScreenTemplates.h"
#include "ui/ScrollViewTemplate.h"

#include <algorithm>
#include <utility>
#include <vector>

using Engine::UiBuilder;
using Quor::ScreenTemplates;
using Quor::Model::Data::IdolsData;

namespace {
constexpr const char* Title = "差し替えるアイドルのイラストを選んでください";
// The list area and the row template share this width, so change it for both together.
constexpr float RowWidth = 900, RowHeight = 100;
} // namespace

// A row without a toggle counts as not selected.
bool SelectIdolIllustElement::isSelected() const {
    const Quor::ToggleButtonCompo* toggle = _toggleCompo.get();
    return toggle && toggle->isOn();
}

void SelectIdolIllustElement::Setup(const IdolsData& data, std::int64_t key, Engine::ToggleGroup& toggleGroup,
                                    bool select) {
    refKey = key;
    Quor::ToggleButtonCompo* toggle = _toggleCompo.get();
    if (!toggle) return;
    toggle->label(data.idolNameFull.value_or(""));
    // The toggle joins the group before its state is set, so the group already includes it when
    // the chosen row turns on.
    toggle->group(&toggleGroup);
    toggle->isOn(select);
}

void SelectIdolIllustElement::VisitReferences(Engine::ReferenceVisitor& v) {
    ScrollableElementBase::VisitReferences(v);
    v(_toggleCompo);
}

void SelectIdolIllustPopup::Init() {
    PopupScene::Init();
    if (CommonPopup* panel = popupPanel()) {
        panel->labelText(Title);
        if (CommonButton* cancel = panel->cancel()) cancel->SetText(TextDefines::Common::close());
    }
    // Ties the view to _elements, the same collection InitWithParameter adds the rows to.
    if (Quor::ScrollableListView* list = _listView.get()) list->Init(_elements);
}

void SelectIdolIllustPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // Assigned even when the parameter has the wrong type, so that no earlier callback is kept.
    _onSelected = param ? param->onSelected : nullptr;
    if (!param || !param->nameCardData) return;
    if (EditableCanvasTwoSidesView* preview = _cardTwoSidesPreview.get()) preview->Setup(*param->nameCardData);

    std::vector<std::pair<std::int64_t, std::shared_ptr<IdolsData>>> rows;
    // Pairs without an idol record are dropped here, because the sort and the row set-up both
    // dereference it.
    for (auto&& pair : param->nameCardData->GetUsingIdolAndRefKeyList())
        if (pair.second) rows.push_back(pair);
    // Stable, so idols with equal order keep the sequence the card data gave them: orders 3, 1, 3
    // become 1, first 3, second 3.
    std::ranges::stable_sort(rows, {}, [](const auto& row) { return row.second->order; });

    Quor::ScrollableListView* list = _listView.get();
    SelectIdolIllustElement* tmpl = _elementTemplate.get();
    Engine::ToggleGroup* group = _toggleGroup.get();
    if (!list || !tmpl || !group) return;
    for (const auto& [refKey, idol] : rows) {
        SelectIdolIllustElement* row = list->InstantiateAsContentChild(*tmpl);
        if (!row) continue;
        // The template is inactive, so the new row has to be switched on explicitly.
        row->node().SetActive(true);
        // If no key equals the current target, no row is preselected, and closing without a choice
        // reports nothing.
        row->Setup(*idol, refKey, *group, refKey == param->currentTargetRefKey);
        _elements.Add(row);
    }
}

// The close button doubles as the confirmation, which is why the choice is reported here, before
// the base class handles the cancel. The key is passed on even if it is still the initial target.
void SelectIdolIllustPopup::OnClickCancel() {
    for (int i = 0; i < _elements.Count(); ++i) {
        SelectIdolIllustElement* row = _elements[i];
        if (!row || !row->isSelected()) continue;
        if (_onSelected) _onSelected(row->refKey);
        // One key is reported at most.
        break;
    }
    PopupScene::OnClickCancel();
}

void SelectIdolIllustPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_cardTwoSidesPreview);
    v(_listView);
    v(_elementTemplate);
    v(_toggleGroup);
}

void SelectIdolIllustPopup::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& panel = ScreenTemplates::Panel(body, 1700, 980, false, true);
    auto& popup = root.AddComponent<SelectIdolIllustPopup>();
    popup._popupPanel.Reset(&panel);

    UiBuilder preview = UiBuilder(panel.node()).Child("CardPreview");
    preview.Pos(-420, 20).Size(760, 700);
    popup._cardTwoSidesPreview = &EditableCanvasTwoSidesView::BuildTemplate(preview.node());

    UiBuilder area = UiBuilder(panel.node()).Child("IdolList");
    area.Pos(380, 20).Size(RowWidth, 700);
    auto& list = Quor::AddVerticalScrollView<Quor::ScrollableListView>(area);
    popup._listView = &list;
    popup._toggleGroup = &area.Add<Engine::ToggleGroup>();

    UiBuilder row = UiBuilder(panel.node()).Child("IdolRow");
    row.Size(RowWidth, RowHeight);
    auto& element = row.Add<SelectIdolIllustElement>();
    ScreenTemplates::Fill(row.node(), ScreenTemplates::PanelFace);
    auto& compo = ScreenTemplates::ToggleRow(row.node(), 60, 110, 40);
    element._toggleCompo = &compo;
    // Hidden because it serves just as the source for cloning and sits in the panel itself,
    // outside the list.
    row.Active(false);
    popup._elementTemplate = &element;
}
