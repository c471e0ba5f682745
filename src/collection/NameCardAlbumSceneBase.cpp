/*
 * Builds the album page and runs its selection mode, in two layers. The lower one lays out the
 * tools row and grid, wires the sort, filter and view buttons and keeps their labels in step with
 * the current settings. The editable layer adds bulk favourite and delete: a button opens the
 * selection window, taps update the count, and the decision goes to SetFavorite or DeleteElements
 * of the derived scene. A select handle shared with the window carries the selecting flag, which
 * decides whether a tap picks a tile or opens its detail page. BuildAlbumLayout must have filled
 * the handles before Init, since buttons absent at that point get no click handler.
 */
#include "collection/NameCardAlbumSceneBase.h"

#include "core/StringFormat.h"
#include "core/TextDefines.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

#include <algorithm>

using Quor::ScreenTemplates;
using Quor::Core::StringFormat;

// ---- album base

void NameCardAlbumSceneBase::Init() {
    PageScene::Init();
    UpdateItemCount();
    UpdateViewType();
    // Click handlers capture a handle instead of the raw pointer, so a press that arrives after
    // the page is gone finds null and does nothing.
    Engine::Handle<NameCardAlbumSceneBase> self(this);
    auto bind = [&](const Engine::Handle<CommonButton>& button, void (NameCardAlbumSceneBase::*handler)()) {
        // A button left out of the template has an empty handle and is skipped.
        if (CommonButton* b = button.get())
            b->SetOnClick([self, handler] {
                if (auto* album = self.get()) (album->*handler)();
            });
    };
    bind(_filterButton, &NameCardAlbumSceneBase::OnClickFilterButton);
    bind(_sortButton, &NameCardAlbumSceneBase::OnClickSortButton);
    bind(_showChangedButton, &NameCardAlbumSceneBase::OnClickChangeViewButton);
}

void NameCardAlbumSceneBase::SceneStart() {
    PageScene::SceneStart();
    if (auto* grid = _listViewSetting.get()) {
        // The same mode that ReturnNormalMode restores: the page starts outside selection.
        grid->SetSelectableMode(false, true, false);
        grid->ReTileImmediate();
    }
}

void NameCardAlbumSceneBase::UpdateItemCount() {
    // Counts the tiles in the grid, not the records in a cache, so it has to be called again
    // whenever the list changes. Without a grid it shows 0.
    const int count = _listViewSetting ? _listViewSetting->elementList.Count() : 0;
    if (Engine::TextLabel* label = _itemNumberTxt.get())
        label->text(StringFormat::Format(ItemCountFormat, count, static_cast<std::int64_t>(_maxItemCount())));
}

void NameCardAlbumSceneBase::UpdateSortTypeAndFilterType() {
    if (Engine::TextLabel* label = _sortText.get())
        label->text(Quor::QuorSortTypeExtensions::ToDisplayString(_sortParam.sortType(), _sortParam.order()));
    if (Engine::TextLabel* label = _filterText.get())
        label->text(Quor::QuorFilterTypeExtensions::ToDisplayString(_filterType));
}

void NameCardAlbumSceneBase::UpdateViewType() {
    if (Engine::TextLabel* label = _showChangedText.get())
        label->text(Quor::QuorViewTypeExtensions::ToDisplayString(_viewType));
}

void NameCardAlbumSceneBase::OnSortSettings(Quor::SortParam sortParam) {
    // Keeps the choice and redraws the labels; the tiles are not reordered in this body.
    // OnFilterSettings works the same way.
    _sortParam = sortParam;
    UpdateSortTypeAndFilterType();
}

void NameCardAlbumSceneBase::OnFilterSettings(Quor::NameCardFilterType filterType) {
    _filterType = filterType;
    UpdateSortTypeAndFilterType();
}

Quor::PoolableNameCardThumbnailElementView* NameCardAlbumSceneBase::FirstOrDefaultElement() const {
    return _listViewSetting ? _listViewSetting->FirstOrDefaultElement() : nullptr;
}

std::vector<Quor::PoolableNameCardThumbnailElementView*> NameCardAlbumSceneBase::GetAllElementViews() const {
    return _listViewSetting ? _listViewSetting->GetAllElementViews()
                            : std::vector<Quor::PoolableNameCardThumbnailElementView*>{};
}

// Each handle of this layer is passed on after those of the base. A new handle field needs its own
// line here, or the visitor will not see it.
void NameCardAlbumSceneBase::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_listViewSetting);
    v(_sortText);
    v(_filterText);
    v(_showChangedText);
    v(_filterButton);
    v(_sortButton);
    v(_showChangedButton);
    v(_itemNumberTxt);
}

void NameCardAlbumSceneBase::BuildAlbumLayout(Engine::Node& root, NameCardAlbumSceneBase& album,
                                              const TemplateParts& parts) {
    Engine::Node& area = ScreenTemplates::PageLayout(root);
    // The tools row under the header: the counter on the left, the buttons with their labels
    // from the right edge, so that the row ends inside the page whichever buttons it has. The
    // grid starts below it: a grid over the row would take the presses meant for its buttons.
    Engine::UiBuilder tools = Engine::UiBuilder(area).Child("Tools");
    tools.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Pos(0, 0).Size(0, 110);
    constexpr float ButtonWidth = 280, ButtonGap = 12;
    // Must count exactly the buttons that addButton creates below. Favourite and remove count only
    // for an editable album, because other albums have no field to hold them.
    const int buttonCount = int(parts.sort) + int(parts.filter) + int(parts.view) +
                            int(parts.favourite && dynamic_cast<EditableNameCardAlbumSceneBase*>(&album)) +
                            int(parts.remove && dynamic_cast<EditableNameCardAlbumSceneBase*>(&album));
    // Five buttons take 5 * 280 + 4 * 12 = 1448, three take 864. The max keeps the gap term at 0
    // when there are no buttons.
    const float buttonsWidth = buttonCount * ButtonWidth + std::max(0, buttonCount - 1) * ButtonGap;
    Engine::UiBuilder counter = tools.Child("ItemCount");
    counter.Anchors({0, 0}, {1, 1});
    counter.rect().offsetMin({30, 0});
    // The counter stops 30 short of the leftmost button: with five buttons its right edge is inset
    // by 1478.
    counter.rect().offsetMax({-buttonsWidth - 30, 0});
    album._itemNumberTxt.Reset(
        &ScreenTemplates::Label(counter.node(), "Label", "", 40, ScreenTemplates::Ink, Engine::TextAlignment::Left));
    // Distance from the row's right edge to the next button. Five buttons sit at 0, 292, 584, 876
    // and 1168; the last one ends at 1168 + 280 = 1448, which matches buttonsWidth.
    float right = 0;
    auto addButton = [&](const char* name, Engine::Handle<CommonButton>& button,
                         Engine::Handle<Engine::TextLabel>* label) {
        CommonButton& b =
            ScreenTemplates::Button(tools.node(), name, "", ScreenTemplates::Negative, 0, 0, ButtonWidth, 90);
        // Anchor and pivot are both on the right edge, so the negative offset moves the button
        // left by exactly the space already used.
        Engine::UiBuilder(b.node()).Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Pos(-right, 0);
        button.Reset(&b);
        if (label) label->Reset(b.node().GetComponentInChildren<Engine::TextLabel>(true));
        right += ButtonWidth + ButtonGap;
    };
    // Laid out from the right: the last button first.
    auto* editable = dynamic_cast<EditableNameCardAlbumSceneBase*>(&album);
    // No label handle is kept for these two, as their text is fixed and set once below.
    if (editable && parts.remove) addButton("DelButton", editable->_delButton, nullptr);
    if (editable && parts.favourite) addButton("FavButton", editable->_favButton, nullptr);
    if (parts.view) addButton("ViewButton", album._showChangedButton, &album._showChangedText);
    if (parts.filter) addButton("FilterButton", album._filterButton, &album._filterText);
    if (parts.sort) addButton("SortButton", album._sortButton, &album._sortText);
    if (editable) {
        if (editable->_favButton) editable->_favButton->SetText("お気に入り");
        if (editable->_delButton) editable->_delButton->SetText(TextDefines::Common::delete_());
    }
    Engine::UiBuilder gridHolder = Engine::UiBuilder(area).Child("Grid");
    // Anchored to the middle of the area's top edge. With a left-hand pivot, the shift of -1700 /
    // 2 = -850 centres the grid.
    gridHolder.Anchors({0.5f, 1}, {0.5f, 1});
    const Engine::Vector2 gridSize{1700, 760};
    auto& grid = Quor::PoolableNameCardListSetting::BuildTemplate(gridHolder.node(), gridSize, parts.buildElement);
    // The scroll area's pivot is its top-left corner: the grid starts 10 under the tools row.
    gridHolder.Pos(-gridSize.x / 2, -120);
    album._listViewSetting.Reset(&grid);
}

// ---- editable album base

void EditableNameCardAlbumSceneBase::Init() {
    NameCardAlbumSceneBase::Init();
    // Created before any button can be pressed: OpenSelection uses the handle without a null
    // check, so Init has to run first.
    _selectHandle = std::make_shared<NameCardSelectHandle>();
    Engine::Handle<EditableNameCardAlbumSceneBase> self(this);
    if (CommonButton* fav = _favButton.get())
        fav->SetOnClick([self] {
            if (auto* album = self.get()) album->SwitchToFavMode();
        });
    if (CommonButton* del = _delButton.get())
        del->SetOnClick([self] {
            if (auto* album = self.get()) album->SwitchToDeleteMode();
        });
}

// Callers check IsSelecting first. The flag goes up before the window opens, so a further press on
// either mode button is ignored from then on.
void EditableNameCardAlbumSceneBase::OpenSelection(const std::string& title, bool isDelete) {
    _selectHandle->isSelecting = true;
    Engine::Handle<EditableNameCardAlbumSceneBase> self(this);
    // One callback serves both modes; isDelete is captured by value and picks the branch when the
    // user decides.
    auto decide = [self, isDelete](int count) {
        auto* album = self.get();
        if (!album) return;
        if (isDelete)
            album->OnDecideDelete(count);
        else
            album->OnDecideFavorite(count);
    };
    NameCardSelectWindow::Open(
        title, _selectHandle, std::move(decide),
        [self] {
            if (auto* album = self.get()) album->OnCloseNameCardSelectWindow();
        },
        isDelete);
    if (auto* grid = _listViewSetting.get()) grid->SetSelectableMode(true, false, isDelete);
}

void EditableNameCardAlbumSceneBase::SwitchToFavMode() {
    // A second bar must not open over the first.
    if (IsSelecting()) return;
    OpenSelection(TextDefines::Album::nameCardAlbumFovSelectTitle(), false);
}

void EditableNameCardAlbumSceneBase::SwitchToDeleteMode() {
    if (IsSelecting()) return;
    OpenSelection(TextDefines::Album::nameCardAlbumDelSelectTitle(), true);
}

void EditableNameCardAlbumSceneBase::ReturnNormalMode() {
    if (IsSelecting()) {
        // Lowered before the window is closed: if closing calls OnCloseNameCardSelectWindow, which
        // leads back here, the second pass skips this block and does not close the window again.
        _selectHandle->isSelecting = false;
        WindowScene::CloseWindow<NameCardSelectWindow>();
    }
    if (auto* grid = _listViewSetting.get()) grid->SetSelectableMode(false, true, false);
}

void EditableNameCardAlbumSceneBase::OnCloseNameCardSelectWindow() {
    // The window is closing by itself here, so the flag is dropped first and ReturnNormalMode only
    // has to reset the grid. That call is virtual, so a derived scene resets its tiles as well.
    if (_selectHandle) _selectHandle->isSelecting = false;
    ReturnNormalMode();
}

// Outside selection a tap opens the detail page. During selection it only refreshes the count,
// which is read from the tiles' own flags, so the tapped tile must have changed its flag before
// this runs.
void EditableNameCardAlbumSceneBase::OnClickThumb(Controller& element) {
    if (!IsSelecting()) {
        ChangeDetailScene(element);
        return;
    }
    // Counted afresh from the whole grid on every tap.
    _selectHandle->UpdateSelectCount(static_cast<int>(SelectedElements().size()));
}

// Returns the picked tiles in grid order; empty when nothing is picked or there is no grid.
EditableNameCardAlbumSceneBase::Controllers EditableNameCardAlbumSceneBase::SelectedElements() const {
    Controllers selected;
    if (auto* grid = _listViewSetting.get())
        for (const auto& controller : grid->elementList)
            if (controller->isSelecting) selected.push_back(controller);
    return selected;
}

// The count from the window is ignored and the tiles are collected afresh. A null completion means
// no message follows, unlike deletion.
void EditableNameCardAlbumSceneBase::OnDecideFavorite(int) { SetFavorite(SelectedElements(), nullptr); }

void EditableNameCardAlbumSceneBase::OnDecideDelete(int) {
    // List and count are fixed before the question is asked, so the confirmation, the deletion and
    // the final message all refer to the same cards, even though the grid may be refreshed in
    // between.
    Controllers list = SelectedElements();
    const std::size_t count = list.size();
    Engine::Handle<EditableNameCardAlbumSceneBase> self(this);
    MessagePopup::Open(
        TextDefines::Album::myNameCardDeleteChkTitle(),
        StringFormat::Format(TextDefines::Album::myNameCardDeleteChkMsg(), static_cast<std::int64_t>(count)),
        [self, list, count] {
            auto* album = self.get();
            if (!album) return;
            album->DeleteElements(list, [self, count] {
                // Resolved again, because the page can also disappear between the confirmation and
                // the service's answer.
                auto* done = self.get();
                if (!done) return;
                // The page's title is borrowed from its header parameters for the message. If they
                // are of another type or null, the title is left empty.
                auto header = std::dynamic_pointer_cast<CommonMenuWindow::SceneParam>(done->GetCommonMenuWindowParam());
                MessagePopup::OpenOK(TextDefines::Album::myNameCardDeleteOkTitle(),
                                     StringFormat::Format(TextDefines::Album::myNameCardDeleteOkChkMsg(),
                                                          static_cast<std::int64_t>(count),
                                                          header ? header->titleText : std::string()));
            });
        },
        nullptr, false, true);
}

// The first press during selection only leaves that mode; the next one reaches the page's normal
// back handling.
void EditableNameCardAlbumSceneBase::OnPressAndroidBackKey() {
    if (IsSelecting()) {
        ReturnNormalMode();
        return;
    }
    NameCardAlbumSceneBase::OnPressAndroidBackKey();
}

void EditableNameCardAlbumSceneBase::VisitReferences(Engine::ReferenceVisitor& v) {
    NameCardAlbumSceneBase::VisitReferences(v);
    // Only the two buttons are added: the select handle is a shared_ptr and manages its own
    // lifetime.
    v(_favButton);
    v(_delButton);
}
