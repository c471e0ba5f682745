/*
 * Builds one row of a scrolling list and fills it from the controller it is handed. BuildTemplate
 * creates the nodes and stores the icon and button handles in the view; SetupController works
 * through those handles. A click goes from the button to the controller's onClickItem.
 */
#include "exchange/ExchangeUserItemView.h"

#include "collection/ProducerIcon.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

ExchangeUserItemView& ExchangeUserItemView::BuildTemplate(Engine::Node& parent) {
    using ST = ScreenTemplates;
    Engine::UiBuilder row = Engine::UiBuilder(parent).Child("ExchangeUserItem");
    row.Size(Width, Height);
    ST::Fill(row.node(), ST::PanelFace);
    auto& view = row.Add<ExchangeUserItemView>();
    Engine::UiBuilder icon = row.Child("CharaIcon");
    icon.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(20, 0).Size(100, 100);
    auto& producer = icon.Add<Quor::ProducerIcon>();
    producer._icon.Reset(&icon.Add<Engine::Image>());
    view._charaIcon.Reset(&producer);
    CommonButton& button = ST::Button(row.node(), "Button", "", ST::HeaderBar, 70, 0, Width - 180, Height - 20);
    // With rich text off, markup characters in a producer's name show as typed instead of being
    // read as tags.
    if (auto* label = button.node().GetComponentInChildren<Engine::TextLabel>(true)) label->richText(false);
    view._button.Reset(&button);
    row.Active(false);
    return view;
}

void ExchangeUserItemView::SetupController(const std::shared_ptr<Quor::IPoolableScrollElement>& setupCtrl) {
    // An element of another type casts to null, and the row then keeps its earlier icon, name and
    // click.
    _controller = std::dynamic_pointer_cast<ExchangeUserItemController>(setupCtrl);
    if (!_controller || !_controller->data) return;
    if (auto* icon = _charaIcon.get()) icon->SetUpUserIconByIconId(_controller->data->iconId);
    if (auto* button = _button.get()) {
        // The handler holds its own shared_ptr, so the controller lives as long as the handler,
        // and onClickItem is read at click time.
        auto controller = _controller;
        button->SetOnClick([controller] {
            if (controller->onClickItem) controller->onClickItem();
        });
        button->SetText(_controller->data->producerName.value_or(""));
    }
}

void ExchangeUserItemView::VisitReferences(Engine::ReferenceVisitor& v) {
    PoolableScrollElementViewBase::VisitReferences(v);
    v(_charaIcon);
    v(_button);
}
