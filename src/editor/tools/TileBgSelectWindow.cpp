/*
 * Carries an opening request from Open, through a shared parameter and the scene manager, to
 * InitWithParameter, which keeps the text with its current colour and has Setup turn the
 * registry's keys into list elements. Those elements hold copies of the tap callback and are shown
 * in cells patterned on the hidden one from BuildTemplate. Tile taps go straight to the caller's
 * callback, while the reset button acts on the kept text itself.
 */
#include "editor/tools/TileBgSelectWindow.h"

#include "card/canvas/TextObject.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/QuorSceneManager.h"
#include "ui/QuorTileSprite.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

void TileBgSelectWindow::Open(std::string label, std::function<void(const std::string&)> onSelectTile,
                              Quor::TextObject* baseObj) {
    auto param = std::make_shared<SceneParam>();
    param->label = std::move(label);
    param->onSelectTile = std::move(onSelectTile);
    param->obj.Reset(baseObj);
    OnWindowOpen(std::move(param));
}

void TileBgSelectWindow::OnWindowOpen(std::shared_ptr<SceneParam> param) {
    sceneManager().OpenWindow<TileBgSelectWindow>(std::move(param));
}

void TileBgSelectWindow::InitWithParameter(const SceneParamPtr& sceneParam) {
    ValueWindow::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // A null parameter or one of another type becomes an empty one: the title is blank, no text is
    // held and taps do nothing, yet the grid is still filled.
    if (!param) param = std::make_shared<SceneParam>();
    SetTitle(param->label);
    _obj = param->obj;
    // Cleared first so that a colour from an earlier call cannot stay behind when this one comes
    // without a text.
    _objectColor.reset();
    if (auto* text = _obj.get()) _objectColor = text->textColor();
    Setup(param->onSelectTile);
    if (auto* reset = _texturePeelBtn.get())
        reset->SetOnClick([this] {
            // Without a text there is no colour to go back to.
            auto* text = _obj.get();
            // Both are checked at the click, since the text may have gone while the window stayed
            // open.
            if (text && _objectColor) text->ResetFontTexture(*_objectColor);
        });
}

void TileBgSelectWindow::Setup(std::function<void(const std::string&)> onClick) {
    auto* view = _scrollView.get();
    auto* cell = _elementTemplate.get();
    // Without a view or a template cell the elements are still made, but the list is tied to no
    // view.
    if (view && cell) view->Init(_elementList, *cell);
    // Emptied before the refill, so a second Setup replaces the tiles instead of listing them
    // twice.
    _elementList.Clear();
    Quor::PoolableScrollList<TileElementController>::Items items;
    // The callback is copied into each element; moving it would leave it empty for the elements
    // after the first.
    for (const std::string& key : Quor::QuorTileSprite::instance().tileSpriteKeyList())
        items.push_back(std::make_shared<TileElementController>(key, onClick));
    _elementList.AddRange(items);
}

void TileBgSelectWindow::VisitReferences(Engine::ReferenceVisitor& v) {
    ValueWindow::VisitReferences(v);
    v(_scrollView);
    v(_elementTemplate);
    v(_texturePeelBtn);
    v(_obj);
}

void TileBgSelectWindow::BuildTemplate(Engine::Node& root) {
    using Engine::UiBuilder;
    auto& window = root.AddComponent<TileBgSelectWindow>();
    CommonPopup& panel = BuildPanel(root, window, 900, 1000);
    UiBuilder area = UiBuilder(panel.node()).Child("Scroll");
    area.Pivot({0.5f, 0.5f}).Pos(0, 40).Size(520, 620);
    ScreenTemplates::Fill(area.node(), {0.95f, 0.95f, 0.97f, 1});
    UiBuilder content = area.Child("Content");
    content.Anchors({0, 1}, {0, 1}).Pivot({0, 1});
    auto& scroll = area.Add<Engine::ScrollRect>();
    scroll.content(&content.rect());
    scroll.horizontal(false);
    scroll.movementType(Engine::MovementType::Clamped);
    auto& view = area.Add<Quor::PoolableScrollListView>();
    view._scrollRect.Reset(&scroll);
    // The listener holds a handle, not a reference, so a scroll event that comes after the view
    // has gone does nothing.
    scroll.onValueChanged.AddListener(
        [handle = Engine::Handle<Quor::PoolableScrollListView>(&view)](Engine::Vector2 v) {
            if (auto* list = handle.get()) list->OnScrollRectValueChanged(v);
        });
    window._scrollView.Reset(&view);

    UiBuilder cell = UiBuilder(panel.node()).Child("TileCell");
    // Half of the scroll area's width of 520, to match the two cells per row that TileElementView
    // reports.
    cell.Size(260, 260);
    UiBuilder icon = cell.Child("Icon");
    icon.Stretch(10, 10, 10, 10);
    auto& iconImage = icon.Add<Engine::Image>();
    // Tiled repeats the sprite over the 240×240 icon (260 less 10 on either side) instead of
    // stretching it.
    iconImage.type(Engine::Image::Type::Tiled);
    auto& element = cell.Add<TileElementView>();
    element._icon.Reset(&iconImage);
    element._btn.Reset(&cell.Add<CommonButton>());
    cell.Active(false);
    window._elementTemplate.Reset(&element);

    window._texturePeelBtn.Reset(&ScreenTemplates::Button(panel.node(), "TexturePeel", "リセット",
                                                          ScreenTemplates::Negative, 0, -330, 300, 100));
}
