/*
 * Fills a picker window with one group of materials at a time and hands each tapped cell to the
 * caller. Open packs the caller's wishes into a SceneParam, and InitWithParameter reads them back,
 * chooses the tab table and shows the first tab. Each tab change goes through OnChangedTab, which
 * rebuilds _elementList from the material registry before it restores a scroll offset. For the
 * common group, the shared MaterialMenuResult carries the tab and offsets from one opening to the
 * next; taps write it and tab changes read it. Init binds the list to its view once, so later code
 * only changes the list.
 */
#include "editor/tools/MaterialObjectPickerWindow.h"

#include "content/MasterDataManager.h"
#include "content/QuorCommonMaterial.h"
#include "content/QuorIdolMaterial.h"
#include "core/TextDefines.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/QuorColor.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ScrollViewTemplate.h"
#include "ui/TemplateIcons.h"

#include <utility>

using Engine::UiBuilder;
using Quor::Model::Data::MasterDataManager;
using CreateMode = TextDefines::CreateMode;
using Quor::ScreenTemplates;
using Quor::TemplateIcons;

namespace {

// The label is a function rather than a string, so its text is fetched when the buttons are set up
// and not during static initialisation. materialType is compared with a record's materialType()
// cast to int, so the numbers must stay in step with that enum.
struct Tab {
    const std::string& (*label)();
    int materialType;
};
// Index = tab.
const Tab IdolTabs[MaterialObjectPickerWindow::TabCount] = {{&CreateMode::partsTypeIncludeBG, 0},
                                                            {&CreateMode::partsTypeNotBG, 1},
                                                            {&CreateMode::partsTypeSign, 2},
                                                            {&CreateMode::partsTypeLogo, 3}};
// The common types carry on where the idol ones end: tab 2 means type 2 in the idol group and type
// 6 here. Both tables need TabCount rows, because one index serves the buttons, the tables and
// tabScroll.
const Tab CommonTabs[MaterialObjectPickerWindow::TabCount] = {{&CreateMode::partsTypeFigure, 4},
                                                              {&CreateMode::partsTypeFrame, 5},
                                                              {&CreateMode::partsTypeBG, 6},
                                                              {&CreateMode::partsTypeIcon, 7}};

} // namespace

// The result is shared with the caller, not copied: what a tap writes into it is still there for
// the next Open that passes the same object.
void MaterialObjectPickerWindow::Open(PickGroup pickGroup, OnDropOnArea onDropOnArea, int idolIndex,
                                      std::function<void()> onClose,
                                      std::shared_ptr<Quor::EditorTools::MaterialMenuResult> _result) {
    auto param = std::make_shared<SceneParam>();
    param->group = pickGroup;
    param->onDropOnArea = std::move(onDropOnArea);
    param->idolIndex = idolIndex;
    param->onClose = std::move(onClose);
    param->result = std::move(_result);
    // The scene manager closes an open picker before this one opens.
    sceneManager().OpenWindow<MaterialObjectPickerWindow>(param);
}

void MaterialObjectPickerWindow::CloseWindow() { sceneManager().CloseWindow<MaterialObjectPickerWindow>(); }

MaterialObjectPickerWindow* MaterialObjectPickerWindow::Find() {
    return sceneManager().FindWindow<MaterialObjectPickerWindow>();
}

void MaterialObjectPickerWindow::Init() {
    WindowScene::Init();
    // Bound once to the list object itself. Setup clears and refills that same list, so no tab
    // change has to bind the view again.
    if (auto* view = _scrollView.get(); view && _elementTemplate) view->Init(_elementList, *_elementTemplate);
}

void MaterialObjectPickerWindow::InitWithParameter(const SceneParamPtr& sceneParam) {
    WindowScene::InitWithParameter(sceneParam);
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // Without a usable parameter the window still opens, with the defaults: the idol group, idol
    // index -1 and no callbacks.
    if (!_param) _param = std::make_shared<SceneParam>();
    if (CommonPopup* panel = popupPanel()) panel->labelText("");
    _group = _param->group;
    const Tab* tabs = _group == PickGroup::Common ? CommonTabs : IdolTabs;
    // The buttons all go dark first and come back one by one once they have a label and a click
    // handler for the current group.
    for (auto& button : _categoryButtons)
        if (auto* b = button.get()) b->node().SetActive(false);
    for (int i = 0; i < TabCount; ++i) {
        CommonButton* b = _categoryButtons[static_cast<std::size_t>(i)].get();
        if (!b) continue;
        b->node().SetActive(true);
        // The index is captured by value, so each button keeps its own tab number after the loop
        // has moved on.
        b->SetText(tabs[i].label()).SetOnClick([this, i] { OnChangedTab(i); });
    }
    // Only a common picker with a result resumes where it was left. An idol picker, or a common
    // one opened without a result, starts at tab 0.
    const bool common = _group == PickGroup::Common && _param->result;
    OnChangedTab(common ? _param->result->lastTabIndex : 0);
}

// The list must be refilled before ScrollTo, since the remembered offset belongs to the new tab's
// content. An index outside 0 to 3 changes nothing. _lastTabIndex follows the tab only when there
// is a result to remember it in; otherwise it keeps its value.
void MaterialObjectPickerWindow::OnChangedTab(int index) {
    if (!_param || index < 0 || index >= TabCount) return;
    Setup(index);
    SetTabText(index);
    if (_group == PickGroup::Common && _param->result) {
        _lastTabIndex = index;
        // A tab in which nothing was ever tapped still has the offset 0, so it opens at the top.
        ScrollTo(_param->result->tabScroll[static_cast<std::size_t>(index)]);
    }
}

void MaterialObjectPickerWindow::SetTabText(int current) {
    for (int i = 0; i < TabCount; ++i)
        if (CommonButton* b = _categoryButtons[static_cast<std::size_t>(i)].get())
            b->SetTextColor(i == current ? Engine::Color::white() : Quor::QuorColor::common().uninteractive);
}

// Rebuilds the list from the registry on each call, so a changed record shows up at the next tab
// change. The tab indexes the tables without a check; OnChangedTab does the range check before it
// calls this.
void MaterialObjectPickerWindow::Setup(int tab) {
    _elementList.Clear();
    const bool common = _group == PickGroup::Common;
    const int type = (common ? CommonTabs : IdolTabs)[tab].materialType;
    Quor::PoolableScrollList<MaterialPreivewElementController>::Items items;
    // A controller holds just the key and flags, not the record. The cell looks the record up
    // again by key when it is bound, so useCommonMaterial has to name the right registry.
    auto add = [&](const std::string& key, bool hasFullImage) {
        auto controller = std::make_shared<MaterialPreivewElementController>();
        controller->useCommonMaterial = common;
        controller->isDLDone = hasFullImage;
        controller->materialKey = key;
        controller->onDropOnArea = [this](Engine::Node& cell, std::optional<Engine::Vector3> position) {
            OnTapped(cell, position);
        };
        items.push_back(std::move(controller));
    };
    if (common) {
        auto& registry = Quor::QuorCommonMaterial::Instance();
        for (const std::string& key : registry.materialKeyList()) {
            auto record = registry.GetCommonMaterialByKey(key);
            // The registry lists the keys of all types together, so each tab picks out its own
            // here. A key without a record is skipped.
            if (!record || static_cast<int>(record->materialType()) != type) continue;
            if (!MasterDataManager::WithinCommonMaterial(*record) || !MasterDataManager::CanUseCommonMaterial(*record))
                continue;
            add(key, record->hasFullImage());
        }
    } else {
        auto& registry = Quor::QuorIdolMaterial::Instance();
        // This is -1 when the caller named no idol, and BelongTo below then decides with that
        // value.
        const int idol = _param ? _param->idolIndex : -1;
        for (const std::string& key : registry.materialKeyList()) {
            auto record = registry.GetIdolMaterialByKey(key);
            if (!record || static_cast<int>(record->materialType()) != type) continue;
            if (!MasterDataManager::WithinIdolMaterial(*record) || !MasterDataManager::CanUseIdolMaterial(*record))
                continue;
            if (!record->BelongTo(idol)) continue;
            add(key, record->hasFullImage());
        }
    }
    // The rows go in as one batch, and the empty notice is set from the count afterwards, so it
    // also disappears again when a later tab has rows.
    _elementList.AddRange(items);
    if (Engine::Node* empty = _emptyText.get()) empty->SetActive(_elementList.Count() == 0);
}

// The position is stored before the callback runs, so the result is already up to date when the
// caller takes over. With tab 2 scrolled to 540, tabScroll[2] becomes 540 and lastTabIndex 2, and
// the next picker given this result opens there.
void MaterialObjectPickerWindow::OnTapped(Engine::Node& cell, std::optional<Engine::Vector3> position) {
    if (_group == PickGroup::Common && _param && _param->result) {
        _param->result->tabScroll[static_cast<std::size_t>(_lastTabIndex)] = scrollOffset();
        _param->result->lastTabIndex = _lastTabIndex;
    }
    if (_param && _param->onDropOnArea) _param->onDropOnArea(cell, position);
}

// Any missing link on the way from the view to its content counts as offset 0, the top.
float MaterialObjectPickerWindow::scrollOffset() const {
    const auto* view = _scrollView.get();
    const Engine::ScrollRect* scroll = view ? view->scrollRect() : nullptr;
    const Engine::RectTransform* content = scroll ? scroll->content().get() : nullptr;
    return content ? content->localPosition().y : 0;
}

void MaterialObjectPickerWindow::ScrollTo(float offset) {
    auto* view = _scrollView.get();
    Engine::ScrollRect* scroll = view ? view->scrollRect() : nullptr;
    Engine::RectTransform* content = scroll ? scroll->content().get() : nullptr;
    if (!content) return;
    // The content is moved directly, not by a drag, so the view is told to bring its rows in line
    // with the new offset. x and z are set to 0.
    content->localPosition({0, offset, 0});
    view->UpdateRowsVisibility();
}

void MaterialObjectPickerWindow::Close() {
    // Taken first: the window is gone once closed.
    auto onClose = _param ? _param->onClose : nullptr;
    WindowScene::Close();
    if (onClose) onClose();
}

// The handles that BuildTemplate fills are passed on here; a new handle field needs its own line.
void MaterialObjectPickerWindow::VisitReferences(Engine::ReferenceVisitor& v) {
    WindowScene::VisitReferences(v);
    v(_scrollView);
    v(_elementTemplate);
    for (auto& button : _categoryButtons) v(button);
    v(_emptyText);
}

// Builds the node tree and points the window's handles at it. The tab labels stay blank, because
// their text depends on the group and InitWithParameter writes it.
void MaterialObjectPickerWindow::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& window = root.AddComponent<MaterialObjectPickerWindow>();
    // Beside the card, where the editor's side menu would be.
    UiBuilder holder = UiBuilder(body).Child("PickerHolder");
    holder.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(20, 40).Size(620, 960);
    CommonPopup& panel = ScreenTemplates::Panel(holder.node(), 620, 960, true, true);
    window._popupPanel.Reset(&panel);
    Engine::Node& face = panel.node();

    // The centres are at -225, -75, 75 and 225; with a width of 140 that leaves 10 between
    // neighbours.
    for (int i = 0; i < TabCount; ++i)
        window._categoryButtons[static_cast<std::size_t>(i)].Reset(
            &ScreenTemplates::Button(face, "Tab" + std::to_string(i), "", ScreenTemplates::HeaderBar,
                                     -225 + 150 * static_cast<float>(i), 320, 140, 100));

    UiBuilder area = UiBuilder(face).Child("Scroll");
    // A width of 560 holds a row of two 270 cells, 540 together.
    area.Pos(0, -70).Size(560, 660);
    auto& view = Quor::AddVerticalScrollView<Quor::PoolableScrollListView>(area);
    area.node().GetComponent<Engine::Image>()->color({0.95f, 0.95f, 0.97f, 1});
    window._scrollView.Reset(&view);

    UiBuilder empty = UiBuilder(face).Child("EmptyText");
    empty.Pos(0, -70).Size(560, 100);
    ScreenTemplates::Label(empty.node(), "Label", "素材がありません", 36, ScreenTemplates::Ink);
    empty.Active(false);
    window._emptyText.Reset(&empty.node());

    UiBuilder cell = UiBuilder(face).Child("MaterialCell");
    cell.Size(270, 270);
    auto& element = cell.Add<MaterialPreviewElementView>();
    CommonButton& button =
        ScreenTemplates::Button(cell.node(), "Button", "", ScreenTemplates::PanelFace, 0, 0, 260, 260);
    element._contentButton.Reset(&button);
    UiBuilder picture = cell.Child("Material");
    picture.Size(220, 220);
    auto& image = picture.Add<Engine::Image>();
    image.preserveAspect(true);
    // The picture lies over the button and must let taps through to it.
    image.raycastTarget(false);
    element.materialImage.Reset(&image);
    UiBuilder badge = cell.Child("DownloadedBadge");
    badge.Pos(100, 100).Size(50, 50);
    UiBuilder(TemplateIcons::Icon(badge.node(), "Mark", "icon_downloaded", 50).node()).Stretch();
    badge.Active(false);
    element._dlDoneBadgeImage.Reset(&badge.node());
    // This cell is only the pattern that Init hands to the scroll view, so it stays inactive
    // itself.
    cell.Active(false);
    window._elementTemplate.Reset(&element);
}
