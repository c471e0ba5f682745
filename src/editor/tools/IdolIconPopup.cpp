/*
 * Lets the user pick one idol and reports its id. InitWithParameter stores the purpose and the
 * callback, then OnPrePopupInAnimation builds both lists from master data and the stored history.
 * Each list entry is an IdolIconController holding the data and the tap action, which an
 * IdolIconView cell displays. A tap ends in OnClickIdolIcon, which updates the history, calls back
 * and closes. The purpose in _type decides which history is used and whether user icons or idol
 * icons are shown.
 */
#include "editor/tools/IdolIconPopup.h"

#include "collection/ProducerIcon.h"
#include "content/MasterDataManager.h"
#include "content/QuorIdolIconMaterial.h"
#include "core/QuorPreferencesTable.h"
#include "core/TextDefines.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ScrollViewTemplate.h"
#include "ui/TextInputPopup.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <set>
#include <utility>

using Engine::UiBuilder;
using Quor::ScreenTemplates;
using Quor::Model::Data::MasterDataManager;

namespace {

// Full Unicode upper case (full-width Latin included), so a lower-case filter finds either case.
std::string Upper(const std::string& text) {
    std::string out;
    // The root locale keeps the result independent of the device language; under Turkish rules,
    // for example, "i" would become a dotted capital and miss a plain "I".
    icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale::getRoot()).toUTF8String(out);
    return out;
}

Quor::QuorPreferences::IPrefs<Quor::QuorPreferences::IntList>& HistoryEntry(IdolIconPopup::HistoryType type) {
    const int kind = static_cast<int>(type);
    // The table throws outside 0..6; the popup reads any other purpose as Profile.
    return Quor::QuorPreferences::historyIdolIds(kind >= 1 && kind <= 6 ? kind : 0);
}

} // namespace

// ---- cells

IdolIconController::IdolIconController(int id, bool userIcon, std::function<void()> onClick)
    : idolId(id), isUserIcon(userIcon), onClickItem(std::move(onClick)) {
    // The scan stops at the first row with this id. Without a table, a matching row or a full
    // name, idolName stays empty and the entry can still be tapped.
    if (auto rows = MasterDataManager::idols())
        for (const auto& row : *rows)
            if (row && row->id == idolId) {
                idolName = row->idolNameFull.value_or("");
                break;
            }
}

void IdolIconView::SetupController(const std::shared_ptr<Quor::IPoolableScrollElement>& setupCtrl) {
    _controller = std::dynamic_pointer_cast<IdolIconController>(setupCtrl);
    // An element of another type leaves the cell without a controller, and its icon and button are
    // not touched.
    if (!_controller) return;
    if (Quor::ProducerIcon* icon = _charaIcon.get()) {
        if (_controller->isUserIcon)
            icon->SetUpUserIconByIdolId(_controller->idolId);
        else
            icon->SetUpIdolIconByIdolId(_controller->idolId);
    }
    // The handler captures the controller, not the cell, so it keeps its own entry alive and
    // reports that entry's idol even if _controller is replaced later.
    if (CommonButton* button = _button.get())
        button->SetText(_controller->idolName).SetOnClick([controller = _controller] {
            if (controller->onClickItem) controller->onClickItem();
        });
}

void IdolIconView::VisitReferences(Engine::ReferenceVisitor& v) {
    PoolableScrollElementViewBase::VisitReferences(v);
    v(_charaIcon);
    v(_button);
}

// ---- popup

void IdolIconPopup::Open(std::shared_ptr<SceneParam> sceneParam) {
    sceneManager().OpenPopup<IdolIconPopup>(std::move(sceneParam), false, true);
}

void IdolIconPopup::Open(const SceneParam& sceneParam) { Open(std::make_shared<SceneParam>(sceneParam)); }

std::vector<int> IdolIconPopup::GetHistoryIdolIds(HistoryType type) {
    const auto stored = HistoryEntry(type).GetValue();
    return {stored.begin(), stored.end()};
}

void IdolIconPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // A missing parameter, or one of another type, falls back to the defaults: closeable, Profile
    // history, the template's title and no callback.
    if (!param) param = std::make_shared<SceneParam>();
    _closeable = param->closeable;
    _onComplete = param->onComplete;
    if (CommonPopup* panel = popupPanel()) {
        if (CommonButton* cancel = panel->cancel()) {
            // With closeable false the cancel button is hidden, which leaves picking an idol as
            // the way out that this panel offers.
            cancel->node().SetActive(_closeable);
            if (param->closeBtnView) cancel->SetText(TextDefines::Common::close());
        }
        if (!param->panelTitle.empty()) panel->labelText(param->panelTitle);
    }
    _type = param->type;
}

// Needs _type from InitWithParameter, since both lists depend on it. The lists are built anew on
// each call, so a pick or a filter text stored since the last one is taken up here.
void IdolIconPopup::OnPrePopupInAnimation() {
    PopupScene::OnPrePopupInAnimation();
    SetUpHistoryIdolObject();
    SetUpIdolObject();
    UpdateFilterLabel();
    if (CommonButton* filter = _filterBtn.get()) filter->SetOnClick([this] { OnClickFiter(); });
    if (CommonButton* up = _listUp.get()) up->SetOnClick([this] { OnListUp(); });
    if (CommonButton* down = _listDown.get()) down->SetOnClick([this] { OnListDown(); });
}

// Makes one controller for each id, in the given order and without removing duplicates. The tap
// action holds a handle to the popup, so a tap that arrives after the popup is gone does nothing.
std::vector<std::shared_ptr<IdolIconController>> IdolIconPopup::GenerateControllers(const std::vector<int>& idolIds) {
    std::vector<std::shared_ptr<IdolIconController>> controllers;
    controllers.reserve(idolIds.size());
    Engine::Handle<IdolIconPopup> self(this);
    for (int id : idolIds)
        controllers.push_back(std::make_shared<IdolIconController>(id, _isUserIcon(), [self, id] {
            if (auto* popup = self.get()) popup->OnClickIdolIcon(id);
        }));
    return controllers;
}

void IdolIconPopup::SetUpHistoryIdolObject() {
    std::vector<int> ids = GetHistoryIdolIds();
    // The history is stored oldest first and shown newest first: 5, 9, 2 is listed as 2, 9, 5.
    std::reverse(ids.begin(), ids.end());
    _historyList.Reset(GenerateControllers(ids));
    IdolIconView* cell = _elementTemplate.get();
    if (!cell) return;
    // Both lists share this one template cell, and the flag decides between one and five cells a
    // row. It therefore has to be set right before each Init.
    cell->isHistory = true;
    if (auto* view = _historyScrollView.get()) view->Init(_historyList, *cell);
}

// Builds the grid in three steps: ids whose name matches the filter, ids that have an icon of the
// wanted kind, then a walk over idols() that keeps those passing both tests. The order of the grid
// is thus the order of idols(), not that of the sets. With no filter text the name test is
// skipped.
void IdolIconPopup::SetUpIdolObject() {
    std::set<int> matching;
    if (FilterTextOn()) {
        // Both sides are put in upper case, so the search ignores case. A match anywhere in the
        // full, kana or English name is enough, and an absent name never matches.
        const std::string needle = Upper(_filterText);
        auto contains = [&](const std::optional<std::string>& name) {
            return name && Upper(*name).find(needle) != std::string::npos;
        };
        // The names come from StoredIdolRows while the grid is walked from idols(); only ids pass
        // between the two.
        if (auto raw = MasterDataManager::StoredIdolRows())
            for (const auto& row : *raw)
                if (row &&
                    (contains(row->idolNameFull) || contains(row->idolNameKana) || contains(row->idolNameEnglish)))
                    matching.insert(row->id);
    }
    std::set<int> withIcon;
    // The Description purpose offers idols that have a user icon, the other purposes those with an
    // idol icon. The cells choose their picture by the same flag.
    if (_isUserIcon()) {
        if (auto icons = MasterDataManager::userIcon())
            for (const auto& icon : *icons)
                if (icon) withIcon.insert(icon->idolId);
    } else if (auto icons = MasterDataManager::idolIcon()) {
        for (const auto& icon : *icons)
            if (icon) withIcon.insert(icon->idolId);
    }
    std::vector<int> kept;
    if (auto idols = MasterDataManager::idols())
        for (const auto& idol : *idols) {
            if (!idol || (FilterTextOn() && !matching.contains(idol->id))) continue;
            if (withIcon.contains(idol->id)) kept.push_back(idol->id);
        }
    _idolList.Reset(GenerateControllers(kept));

    // Set on every rebuild, so the message also disappears again once a later filter finds
    // something. Its wording tells an unsuccessful search from a list that is empty without one.
    if (Engine::Node* root = _idolAlertRoot.get()) root->SetActive(kept.empty());
    if (Engine::TextLabel* alert = _idolAlert.get(); alert && kept.empty())
        alert->text(FilterTextOn() ? TextDefines::AutoDesign::idolNotFoundAlert()
                                   : TextDefines::AutoDesign::thereAreNoIdolsAlert());
    IdolIconView* cell = _elementTemplate.get();
    Quor::PoolableScrollListView* view = _idolScrollView.get();
    if (!cell || !view) return;
    cell->isHistory = false;
    view->Init(_idolList, *cell);

    if (FilterTextOn()) {
        if (Engine::ScrollRect* scroll = view->scrollRect()) scroll->normalizedPosition({0, 0});
        // A filtered list goes to a fixed position and does not jump to the last pick.
        return;
    }
    const std::vector<int> history = GetHistoryIdolIds();
    if (history.empty()) return;
    // The last history entry is the newest pick. With kept ids 3, 7, 12 and newest pick 12, the
    // view scrolls to index 2; if that idol is no longer in the list, no scrolling is asked for.
    const auto found = std::find(kept.begin(), kept.end(), history.back());
    if (found != kept.end()) view->ScrollToIndex(static_cast<int>(found - kept.begin()));
}

void IdolIconPopup::UpdateFilterLabel() {
    if (Engine::TextLabel* label = _filterLbl.get())
        label->text(FilterTextOn() ? TextDefines::CreateMode::idolIconFilterOn()
                                   : TextDefines::CreateMode::idolIconFilterOff());
}

void IdolIconPopup::OnClickFiter() {
    Engine::Handle<IdolIconPopup> self(this);
    TextInputPopup::Open(
        _filterText,
        [self](const std::string& text) {
            // Only the text is stored here; the lists and the label follow at the next
            // OnPrePopupInAnimation. An empty text switches the filter off.
            if (auto* popup = self.get()) popup->_filterText = text;
        },
        FilterTextLimit);
}

// One press moves three rows, which is fifteen idols at five a row; OnListDown passes the same
// amount negated.
void IdolIconPopup::OnListUp() {
    if (auto* view = _idolScrollView.get()) view->ScrolllToRows(ListPageRows, ListPageSeconds);
}

void IdolIconPopup::OnListDown() {
    if (auto* view = _idolScrollView.get()) view->ScrolllToRows(-ListPageRows, ListPageSeconds);
}

void IdolIconPopup::OnClickIdolIcon(int idolId) {
    auto& entry = HistoryEntry(_type);
    auto ids = entry.GetValue();
    // Removing the id first keeps it unique and moves a repeated pick to the newest place. From 1,
    // 2, 3, 4 a pick of 2 gives 1, 3, 4, 2, while a pick of 9 gives 2, 3, 4, 9 because the oldest
    // entry is cut off.
    std::erase(ids, idolId);
    ids.push_back(idolId);
    while (ids.size() > static_cast<std::size_t>(MaxHistory)) ids.erase(ids.begin());
    // Stored before the callback runs, so a callback that reads the history already finds this
    // pick in it.
    entry.SetValue(ids).Save();
    if (_onComplete) _onComplete(idolId);
    Close();
}

void IdolIconPopup::OnDidClose() {
    // The Description purpose shows user icons, so it leaves the idol icon material's memory
    // alone.
    if (!_isUserIcon()) Quor::QuorIdolIconMaterial::Instance().ClearMemory();
    PopupScene::OnDidClose();
}

void IdolIconPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_historyScrollView);
    v(_idolScrollView);
    v(_elementTemplate);
    v(_filterBtn);
    v(_listUp);
    v(_listDown);
    v(_filterLbl);
    v(_idolAlert);
    v(_idolAlertRoot);
}

// ---- template

namespace {

// Five cells take 1150 of the idol list's 1200 width, and one fits the history column's 250. A
// larger cell has to be checked against both, and against elementCountForEachRow.
constexpr float CellSize = 230;

// Creates a named child of the given place and size, turns it into a vertical scroll view and
// tints its background. The tint relies on the area's node carrying an Image by then.
template <class View>
View& ListArea(Engine::Node& parent, const char* name, float x, float y, float w, float h) {
    UiBuilder area = UiBuilder(parent).Child(name);
    area.Pos(x, y).Size(w, h);
    View& view = Quor::AddVerticalScrollView<View>(area);
    area.node().GetComponent<Engine::Image>()->color({0.95f, 0.95f, 0.97f, 1});
    return view;
}

} // namespace

// Builds the node tree once and stores handles to the parts that the methods above use. Those
// methods check most handles for null, so a part left unconnected here tends to go missing
// quietly.
void IdolIconPopup::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    CommonPopup& panel = ScreenTemplates::Panel(body, 1700, 860, false, true);
    panel.labelText(TextDefines::AutoDesign::selectIdolIllust());
    auto& popup = root.AddComponent<IdolIconPopup>();
    popup._popupPanel.Reset(&panel);
    Engine::Node& face = panel.node();

    popup._historyScrollView.Reset(&ListArea<Quor::PoolableScrollListView>(face, "History", -700, -20, 250, 600));
    popup._idolScrollView.Reset(&ListArea<Quor::PoolableScrollListView>(face, "Idols", 90, -20, 1200, 600));

    UiBuilder alert = UiBuilder(face).Child("IdolAlert");
    alert.Pos(90, 0).Size(1200, 120);
    popup._idolAlert.Reset(&ScreenTemplates::Label(alert.node(), "Label", "", 40, ScreenTemplates::Ink));
    popup._idolAlert->richText(false);
    // Hidden until SetUpIdolObject finds nothing to list.
    alert.Active(false);
    popup._idolAlertRoot.Reset(&alert.node());

    popup._filterBtn.Reset(
        &ScreenTemplates::Button(face, "Filter", "絞り込み", ScreenTemplates::HeaderBar, 560, 330, 260, 80));
    UiBuilder filterState = UiBuilder(face).Child("FilterState");
    filterState.Pos(760, 330).Size(120, 80);
    popup._filterLbl.Reset(&ScreenTemplates::Label(filterState.node(), "Label", "", 36, ScreenTemplates::Ink));
    popup._listUp.Reset(&ScreenTemplates::Button(face, "ListUp", "▲", ScreenTemplates::HeaderBar, 760, 150, 100, 100));
    popup._listDown.Reset(
        &ScreenTemplates::Button(face, "ListDown", "▼", ScreenTemplates::HeaderBar, 760, -150, 100, 100));

    // The one cell that both lists are initialised with. It is built under the panel and made
    // inactive at the end, as it serves as a pattern and not as an entry.
    UiBuilder cell = UiBuilder(face).Child("IdolCell");
    cell.Size(CellSize, CellSize);
    auto& view = cell.Add<IdolIconView>();
    UiBuilder icon = cell.Child("Icon");
    icon.Pos(0, 20).Size(170, 170);
    auto& iconImage = icon.Add<Engine::Image>();
    iconImage.raycastTarget(false);
    auto& producerIcon = icon.Add<Quor::ProducerIcon>();
    producerIcon._icon.Reset(&iconImage);
    view._charaIcon.Reset(&producerIcon);
    // The button covers the whole cell with a fully transparent face, so the icon stays visible
    // and a tap anywhere on the cell counts. Its label later carries the idol's name, set in
    // SetupController.
    CommonButton& button = ScreenTemplates::Button(cell.node(), "Button", "", {1, 1, 1, 0}, 0, 0, CellSize, CellSize);
    for (Engine::TextLabel* name : button.node().GetComponentsInChildren<Engine::TextLabel>(true)) {
        name->richText(false); // idol names are shown as they stand, never as markup
        name->fontSize(28);
        name->color(ScreenTemplates::Ink);
        // Moves the name down from the middle of the button, clear of the icon's centre.
        name->rectTransform().anchoredPosition({0, -90});
    }
    view._button.Reset(&button);
    cell.Active(false);
    popup._elementTemplate.Reset(&view);
}
