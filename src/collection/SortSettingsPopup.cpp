/*
 * Runs two popups that let the user pick one row from a toggle group, one for sorting and one for
 * filtering. BuildTemplate creates the panel, the group and the full set of rows once;
 * InitWithParameter then shows the allowed rows, selects the current choice and subscribes to the
 * toggles. A toggle change only updates the pending value, and OnClickOk passes that value to the
 * caller's callback before closing. Both popups share the row and panel helpers in the unnamed
 * namespace.
 */
#include "collection/SortSettingsPopup.h"

#include <algorithm>

#include "core/QuorSortTypeExtensions.h"
#include "core/TextDefines.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Text.h"
#include "engine/scene/Toggle.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/CommonToggleButton.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::NameCardFilterType;
using Quor::NameCardSortType;
using Quor::ScreenTemplates;
using Quor::SortOrder;

namespace {

// The panel and each of its buttons may be absent; whatever is missing is skipped.
void LabelPanelButtons(CommonPopup* panel) {
    if (!panel) return;
    if (CommonButton* ok = panel->ok()) ok->SetText(TextDefines::Common::ok());
    if (CommonButton* cancel = panel->cancel()) cancel->SetText(TextDefines::Common::cancel());
}

// Sets a row's state outside its group (a group refuses to switch its last toggle off), then
// joins it to the group.
void PlaceRow(Engine::Toggle& toggle, Engine::ToggleGroup* group, bool on) {
    toggle.group({});
    // Set without notifying because, on a repeated set-up, earlier listeners stay in _listeners
    // until SetUpRows returns. A notification here could change the pending choice while the rows
    // are still being compared with it.
    toggle.SetIsOnWithoutNotify(on);
    toggle.group(Engine::Handle<Engine::ToggleGroup>(group));
}

// Shows the allowed rows, joins every row to the group with the pending one on, labels the
// allowed rows and listens to them; returns the listeners.
template <class Row, class Allowed, class IsPending, class LabelOf, class OnChanged>
std::vector<Engine::Subscription> SetUpRows(const std::vector<Row>& rows, Engine::ToggleGroup* group, Allowed allowed,
                                            IsPending isPending, LabelOf labelOf, OnChanged onChanged) {
    std::vector<Engine::Subscription> listeners;
    for (const Row& row : rows) {
        CommonToggleButton* button = row.toggle.get();
        Engine::Toggle* toggle = button ? button->_toggle.get() : nullptr;
        if (!toggle) continue;
        const bool rowAllowed = allowed(row);
        button->node().SetActive(rowAllowed);
        // A row that is not allowed is forced off, so a hidden toggle cannot hold the group's
        // selection.
        PlaceRow(*toggle, group, rowAllowed && isPending(row));
        if (!rowAllowed) continue;
        button->SetText(labelOf(row));
        // The row is captured by value, so the listener does not depend on the vector it came
        // from. Subscribing comes after PlaceRow, which keeps the initial state from being
        // reported as a choice.
        listeners.push_back(toggle->onValueChanged.Subscribe([onChanged, row](bool) { onChanged(row); }));
    }
    return listeners;
}

// A column of labelled toggle rows on the panel, each a CommonToggleButton with a check mark.
CommonToggleButton& AddRow(Engine::Node& panel, int index, Engine::ToggleGroup& group) {
    Engine::UiBuilder row = Engine::UiBuilder(panel).Child("Row" + std::to_string(index));
    // Rows are 90 apart and 80 high, which leaves a gap of 10: index 0 sits at 170, index 1 at 80
    // and index 5 at -280.
    row.Pos(0, 170 - 90.0f * static_cast<float>(index)).Size(700, 80);
    ScreenTemplates::Fill(row.node(), ScreenTemplates::PanelTitle);
    Engine::UiBuilder check = row.Child("Check");
    check.Anchors({0, 0.5f}, {0, 0.5f}).Pos(50, 0).Size(44, 44);
    auto& mark = check.Add<Engine::Image>();
    mark.color(ScreenTemplates::Positive);
    // The mark does not take part in hit testing, so a tap on it goes to the row's toggle.
    mark.raycastTarget(false);
    Engine::UiBuilder text = row.Child("Text");
    text.Stretch(100, 0, 20, 0);
    ScreenTemplates::Label(text.node(), "Label", "", 36, ScreenTemplates::Ink, Engine::TextAlignment::Left);
    auto& toggle = row.Add<Engine::Toggle>();
    // The toggle shows and hides this graphic with its state, so the mark is visible only on the
    // selected row.
    toggle.graphic(Engine::Handle<Engine::Graphic>(&mark));
    toggle.group(Engine::Handle<Engine::ToggleGroup>(&group));
    auto& button = row.Add<CommonToggleButton>();
    button._toggle.Reset(&toggle);
    return button;
}

// Stores the panel and the toggle group in the popup. It has to run before AddRow, whose callers
// dereference popup._toggleGroup.
template <class Popup>
CommonPopup& BuildPanel(Engine::Node& root, Popup& popup, const std::string& title, float height) {
    auto& panel = ScreenTemplates::FramedPopupLayout(root, 900, height);
    panel.labelText(title);
    popup._popupPanel.Reset(&panel);
    popup._toggleGroup.Reset(&panel.node().AddComponent<Engine::ToggleGroup>());
    return panel;
}

} // namespace

// ---- sort

void SortSettingsPopup::Open(std::shared_ptr<SceneParam> param) {
    sceneManager().OpenPopup<SortSettingsPopup>(std::move(param), false, true);
}

void SortSettingsPopup::Init() {
    PopupScene::Init();
    LabelPanelButtons(popupPanel());
}

// Without a parameter of the right type, or with an empty list of types, it returns early and
// leaves the callback, the pending values and the rows untouched.
void SortSettingsPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!param || param->sortTypes.empty()) return;
    _onDecided = param->onDecided;
    const auto allowed = [&](NameCardSortType type) {
        return std::find(param->sortTypes.begin(), param->sortTypes.end(), type) != param->sortTypes.end();
    };
    // Settled before SetUpRows, whose pending test reads both members. For example, a current
    // (CreatedDate, Desc) in a list that allows only ExchangedDate and RequestData, in that order,
    // opens on (ExchangedDate, Desc).
    _sortType = allowed(param->sortParam.sortType()) ? param->sortParam.sortType() : param->sortTypes.front();
    _sortOrder = param->sortParam.order();
    // The change listener outlives this call and so goes through a handle. The other lambdas
    // capture locals or this directly, which works because SetUpRows calls them only before it
    // returns.
    Engine::Handle<SortSettingsPopup> self(this);
    _listeners = SetUpRows(
        _typeToggles, _toggleGroup.get(), [&](const TypeToggle& row) { return allowed(row.type); },
        [this](const TypeToggle& row) { return row.type == _sortType && row.order == _sortOrder; },
        [](const TypeToggle& row) { return Quor::QuorSortTypeExtensions::ToDisplayString(row.type, row.order); },
        [self](const TypeToggle& row) {
            if (auto* popup = self.get()) popup->OnTypeToggleValueChanged(row.type, row.order);
        });
}

// Only records the choice; nothing reaches the caller until OnClickOk.
void SortSettingsPopup::OnTypeToggleValueChanged(NameCardSortType type, SortOrder order) {
    _sortType = type;
    _sortOrder = order;
}

void SortSettingsPopup::OnClickOk() {
    // Reports before closing, while the popup and its pending values still exist. An empty
    // callback is allowed and just closes the popup.
    if (_onDecided) _onDecided(Quor::SortParam(_sortType, _sortOrder));
    Close();
}

// The rows are visited by reference, so the visitor works on the stored handles themselves and not
// on copies.
void SortSettingsPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    for (TypeToggle& row : _typeToggles) v(row.toggle);
    v(_toggleGroup);
}

void SortSettingsPopup::BuildTemplate(Engine::Node& root) {
    std::vector<std::pair<NameCardSortType, SortOrder>> rows;
    // The type is the outer loop, so both orders of one type are neighbours: (ExchangedDate, Desc)
    // is the fourth pair, index 3, and lands at 170 - 270 = -100.
    for (NameCardSortType type :
         {NameCardSortType::CreatedDate, NameCardSortType::ExchangedDate, NameCardSortType::RequestData})
        for (SortOrder order : {SortOrder::Asc, SortOrder::Desc}) rows.emplace_back(type, order);
    BuildRows(root, root.AddComponent<SortSettingsPopup>(), rows);
}

// Appends to _typeToggles and does not clear it, so it is meant to run once per popup. Taking the
// pairs as an argument lets another template reuse the panel with a different set of rows.
void SortSettingsPopup::BuildRows(Engine::Node& root, SortSettingsPopup& popup,
                                  const std::vector<std::pair<NameCardSortType, SortOrder>>& rows) {
    auto& panel = BuildPanel(root, popup, "並び替え", 860);
    int index = 0;
    for (const auto& [type, order] : rows)
        popup._typeToggles.push_back(
            {type, order, Engine::Handle<CommonToggleButton>(&AddRow(panel.node(), index++, *popup._toggleGroup))});
}

// ---- filter

void FilterSettingsPopup::Open(std::shared_ptr<SceneParam> param) {
    sceneManager().OpenPopup<FilterSettingsPopup>(std::move(param), false, true);
}

void FilterSettingsPopup::Init() {
    PopupScene::Init();
    LabelPanelButtons(popupPanel());
}

// Follows the same steps as the sort popup with a single value: the callback is kept, the pending
// filter is settled, and then the rows are set up.
void FilterSettingsPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!param || param->filterTypes.empty()) return;
    _onDecided = param->onDecided;
    const auto allowed = [&](NameCardFilterType type) {
        return std::find(param->filterTypes.begin(), param->filterTypes.end(), type) != param->filterTypes.end();
    };
    // A current filter that is not offered is replaced by the first allowed one, so the pending
    // value is always one the list permits.
    _filterType = allowed(param->filterType) ? param->filterType : param->filterTypes.front();
    Engine::Handle<FilterSettingsPopup> self(this);
    _listeners = SetUpRows(
        _typeToggles, _toggleGroup.get(), [&](const TypeToggle& row) { return allowed(row.type); },
        [this](const TypeToggle& row) { return row.type == _filterType; },
        [](const TypeToggle& row) { return Quor::QuorFilterTypeExtensions::ToDisplayString(row.type); },
        [self](const TypeToggle& row) {
            if (auto* popup = self.get()) popup->OnTypeToggleValueChanged(row.type);
        });
}

void FilterSettingsPopup::OnTypeToggleValueChanged(NameCardFilterType type) { _filterType = type; }

void FilterSettingsPopup::OnClickOk() {
    if (_onDecided) _onDecided(_filterType);
    Close();
}

void FilterSettingsPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    for (TypeToggle& row : _typeToggles) v(row.toggle);
    v(_toggleGroup);
}

// Two rows are enough here, at heights 170 and 80, hence the lower panel than for sorting.
void FilterSettingsPopup::BuildTemplate(Engine::Node& root) {
    auto& popup = root.AddComponent<FilterSettingsPopup>();
    auto& panel = BuildPanel(root, popup, "絞り込み", 560);
    int index = 0;
    for (NameCardFilterType type : {NameCardFilterType::ShowAll, NameCardFilterType::Favorite})
        popup._typeToggles.push_back(
            {type, Engine::Handle<CommonToggleButton>(&AddRow(panel.node(), index++, *popup._toggleGroup))});
}
