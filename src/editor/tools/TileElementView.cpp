/*
 * Binds a list element to a cell: the element's key picks the sprite from the tile registry, and
 * the button's click is pointed at the element's callback.
 */
#include "editor/tools/TileElementView.h"

#include "engine/scene/Graphic.h"
#include "ui/CommonButton.h"
#include "ui/QuorTileSprite.h"

void TileElementView::SetupController(const std::shared_ptr<Quor::IPoolableScrollElement>& setupCtrl) {
    auto controller = std::dynamic_pointer_cast<TileElementController>(setupCtrl);
    // An element of another type leaves the cell showing what it had.
    if (!controller) return;
    _key = controller->iconKey;
    if (auto* icon = _icon.get()) icon->sprite(Quor::QuorTileSprite::instance().GetTileByKey(_key).second);
    // The click holds the controller itself, not the cell: it keeps the element alive for as long
    // as the button has the callback, and the key it passes is that element's own.
    if (auto* button = _btn.get())
        button->SetOnClick([controller] {
            if (controller->onClick) controller->onClick(controller->iconKey);
        });
}

void TileElementView::VisitReferences(Engine::ReferenceVisitor& v) {
    PoolableScrollElementViewBase::VisitReferences(v);
    v(_icon);
    v(_btn);
}
