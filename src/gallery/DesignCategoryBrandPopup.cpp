/*
 * Shows categories or brands as toggles and hands the chosen ids to the caller's callbacks. The
 * three static openers differ only in the SceneParam they fill; InitWithParameter copies it into
 * the popup, builds one element per master data row and then fits the list to its frame. OnClickOk
 * reads the choice back from the toggles themselves, as no separate selection is kept. _didPressOk
 * links OnClickOk to OnDidClose, which reports a cancel when no OK was accepted.
 */
#include "gallery/DesignCategoryBrandPopup.h"

#include <cmath>

#include "content/MasterDataManager.h"
#include "core/TextDefines.h"
#include "engine/scene/Text.h"
#include "engine/scene/Toggle.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/CommonToggleButton.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ScrollViewTemplate.h"

using Quor::ScreenTemplates;
using Quor::Model::Data::MasterDataManager;

namespace {
constexpr float ViewWidth = 1000, ViewHeight = 560, RowHeight = 100;
} // namespace

// ---- element

void CategoryBrandElement::Setup(Engine::ToggleGroup* toggleGroup, std::int32_t id, const std::string& title,
                                 bool isSelected) {
    // Kept even when the element has no toggle; such an element then never counts as selected.
    _id = id;
    Quor::ToggleButtonCompo* toggle = _toggle.get();
    if (!toggle) return;
    toggle->label(title);
    // Set outside the group: a group turns its last toggle back on.
    toggle->group({});
    toggle->isOn(isSelected);
    // Without a group the toggle switches independently of the others, which the choice of several
    // brands relies on.
    if (toggleGroup) toggle->group(Engine::Handle<Engine::ToggleGroup>(toggleGroup));
}

bool CategoryBrandElement::selecting() const {
    const Quor::ToggleButtonCompo* toggle = _toggle.get();
    return toggle && toggle->isOn();
}

std::string CategoryBrandElement::title() const {
    const Quor::ToggleButtonCompo* toggle = _toggle.get();
    return toggle ? toggle->label() : std::string();
}

void CategoryBrandElement::VisitReferences(Engine::ReferenceVisitor& v) {
    ScrollableElementBase::VisitReferences(v);
    v(_toggle);
}

// ---- popup

namespace {
// The last step shared by the three openers, so that they all open the popup with the same flags.
void OpenWith(std::shared_ptr<DesignCategoryBrandPopup::SceneParam> param) {
    SceneBase::sceneManager().OpenPopup<DesignCategoryBrandPopup>(std::move(param), false, true);
}
} // namespace

void DesignCategoryBrandPopup::OpenCategory(const std::string& title, std::function<void(std::int32_t)> onSelected,
                                            std::int32_t selectedId) {
    auto param = std::make_shared<SceneParam>();
    param->title = title;
    param->selectedId = selectedId;
    param->isCategoryMode = true;
    param->onSelected = std::move(onSelected);
    OpenWith(std::move(param));
}

void DesignCategoryBrandPopup::OpenBrand(const std::string& title, std::function<void(std::int32_t)> onSelected,
                                         std::int32_t selectedId) {
    auto param = std::make_shared<SceneParam>();
    param->title = title;
    param->selectedId = selectedId;
    param->isCategoryMode = false;
    param->onSelected = std::move(onSelected);
    OpenWith(std::move(param));
}

// Leaves selectedId at 0, so this mode too starts with the first brand switched on.
void DesignCategoryBrandPopup::OpenBrand(const std::string& title,
                                         std::function<void(std::vector<std::int32_t>)> onMultiSelected,
                                         std::function<void()> onCancel) {
    auto param = std::make_shared<SceneParam>();
    param->title = title;
    param->isCategoryMode = false;
    param->multiSelect = true;
    param->onMultiSelected = std::move(onMultiSelected);
    param->onCancel = std::move(onCancel);
    OpenWith(std::move(param));
}

void DesignCategoryBrandPopup::Init() {
    PopupScene::Init();
    // The list gets the still empty _elements here; InitWithParameter adds the rows to it later.
    if (Quor::ScrollableListView* list = _listView.get()) list->Init(_elements);
    if (CommonPopup* panel = popupPanel()) {
        if (CommonButton* ok = panel->ok()) ok->SetText(TextDefines::Common::ok());
        if (CommonButton* cancel = panel->cancel()) cancel->SetText(TextDefines::Common::cancel());
    }
    _didPressOk = false;
}

void DesignCategoryBrandPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!param) return;
    if (CommonPopup* panel = popupPanel()) panel->labelText(param->title);
    _onSelected = param->onSelected;
    _onMultiSelected = param->onMultiSelected;
    _onCancel = param->onCancel;
    // Several choices exist for brands only: in category mode the flag is ignored.
    _multiSelect = param->multiSelect && !param->isCategoryMode;

    // Both sources are first brought to pairs of id and title, so one loop can build the elements.
    // Null rows are dropped, and a row without a title stays with an empty label.
    std::vector<std::pair<std::int32_t, std::string>> rows;
    if (param->isCategoryMode) {
        if (auto categories = MasterDataManager::categories())
            for (const auto& row : *categories)
                if (row) rows.emplace_back(row->id, row->title.value_or(""));
    } else if (auto brands = MasterDataManager::brands()) {
        for (const auto& row : *brands)
            if (row) rows.emplace_back(row->id, row->title.value_or(""));
    }
    // With rows 3, 7 and 9, a selectedId of 0 becomes 3 and 7 stays 7. An id that is not in the
    // list, such as 5, matches no row, so no element is set up as selected.
    const std::int32_t selectedId = param->selectedId == 0 && !rows.empty() ? rows.front().first : param->selectedId;
    Quor::ScrollableListView* list = _listView.get();
    CategoryBrandElement* tmpl = _elementTemplate.get();
    if (!list || !tmpl) return;
    Engine::ToggleGroup* group = _multiSelect ? nullptr : _toggleGroup.get();
    for (const auto& [id, title] : rows) {
        CategoryBrandElement* element = list->InstantiateAsContentChild(*tmpl);
        if (!element) continue;
        // The template is kept inactive, so its copy has to be switched on.
        element->node().SetActive(true);
        element->Setup(group, id, title, id == selectedId);
        _elements.Add(element);
    }
    // Must follow the loop, because the height needed is worked out from the number of elements.
    CentreList();
}

// With the template's view of 560 and rows of 100, five elements need three rows, or 300. That
// leaves 260 free: the view moves down by 130 and shrinks to 300, with 130 empty above and below.
// Eleven elements need 600, so the view keeps its full height and scrolls. A second call on a list
// already fitted finds nothing free and changes nothing.
void DesignCategoryBrandPopup::CentreList() {
    Quor::ScrollableListView* list = _listView.get();
    CategoryBrandElement* tmpl = _elementTemplate.get();
    if (!list || !tmpl) return;
    Engine::RectTransform& rect = list->rectTransform();
    const float elementHeight = tmpl->rectTransform().sizeDelta().y;
    // The 2 is the number of elements in a row and has to agree with
    // CategoryBrandElement::elementCountForEachRow. Rounding up counts a half-filled last row as a
    // whole one.
    const float rowsNeeded = std::ceil(static_cast<float>(_elements.Count()) / 2.0f);
    const float free = rect.sizeDelta().y - elementHeight * rowsNeeded;
    if (free <= 0) return;
    // The view shrinks as it moves down: below the frame it would cover the buttons and take their taps.
    rect.anchoredPosition({rect.anchoredPosition().x, -(free / 2)});
    rect.sizeDelta({rect.sizeDelta().x, rect.sizeDelta().y - free});
}

void DesignCategoryBrandPopup::OnClickOk() {
    if (_multiSelect) {
        std::vector<std::int32_t> ids;
        for (int i = 0; i < _elements.Count(); ++i)
            if (CategoryBrandElement* element = _elements[i]; element && element->selecting())
                ids.push_back(element->id());
        // OK without a choice does nothing: the popup stays open and no callback runs.
        if (ids.empty()) return;
        // Five brands pass, six bring up the message. The popup stays open below it with the
        // toggles as they were, so the user can take some off.
        if (static_cast<int>(ids.size()) > MaxBrandCount) {
            MessagePopup::OpenOK(TooManyBrandsMessage);
            return;
        }
        // Set before Close, since OnDidClose reads it and would otherwise report a cancel after an
        // accepted choice.
        _didPressOk = true;
        if (_onMultiSelected) _onMultiSelected(ids);
        Close();
        return;
    }
    // The first element that is on, in list order, is the answer. If none is on, the loop runs out
    // and the popup stays open.
    for (int i = 0; i < _elements.Count(); ++i) {
        CategoryBrandElement* element = _elements[i];
        if (!element || !element->selecting()) continue;
        _didPressOk = true;
        if (_onSelected) _onSelected(element->id());
        Close();
        return;
    }
}

void DesignCategoryBrandPopup::OnDidClose() {
    PopupScene::OnDidClose();
    // Of the openers, only the one for several brands sets onCancel, so closing the other two
    // forms reports nothing.
    if (!_didPressOk && _onCancel) _onCancel();
}

void DesignCategoryBrandPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_listView);
    v(_elementTemplate);
    v(_toggleGroup);
}

void DesignCategoryBrandPopup::BuildTemplate(Engine::Node& root) {
    using Engine::UiBuilder;
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& panel = ScreenTemplates::Panel(body, 1200, 860, true, true);
    auto& popup = root.AddComponent<DesignCategoryBrandPopup>();
    popup._popupPanel.Reset(&panel);

    // The frame holds the view at its top; a short list is moved down inside it.
    UiBuilder frame = UiBuilder(panel.node()).Child("ListFrame");
    frame.Pos(0, 10).Size(ViewWidth, ViewHeight);
    UiBuilder area = frame.Child("List");
    // Anchors and pivot lie on the top edge, which CentreList depends on: a negative y is then the
    // gap above the view, and a smaller height takes space away at the bottom only.
    area.Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Pos(0, 0).Size(ViewWidth, ViewHeight);
    auto& list = Quor::AddVerticalScrollView<Quor::ScrollableListView>(area);
    area.node().GetComponent<Engine::Image>()->color({1, 1, 1, 0});
    popup._listView.Reset(&list);
    popup._toggleGroup.Reset(&area.Add<Engine::ToggleGroup>());

    UiBuilder row = UiBuilder(panel.node()).Child("ElementTemplate");
    // Half the view's width, for two elements in a row. CentreList reads the row height back from
    // this template.
    row.Size(ViewWidth / 2, RowHeight);
    auto& element = row.Add<CategoryBrandElement>();
    UiBuilder face = row.Child("Face");
    face.Stretch(10, 10, 10, 10);
    ScreenTemplates::Fill(face.node(), ScreenTemplates::PanelTitle);
    auto& compo = ScreenTemplates::ToggleRow(row.node(), 50, 100, 36);
    element._toggle.Reset(&compo);
    // The template itself must not show; InitWithParameter activates each copy.
    row.Active(false);
    popup._elementTemplate.Reset(&element);
}
