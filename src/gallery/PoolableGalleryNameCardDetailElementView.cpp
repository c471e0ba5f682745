/*
 * Builds one gallery detail page and adapts it to cards with a single side. BuildTemplate lays a
 * hidden notice over the spot of the small card, and SetupController shows or hides it for the
 * card the page is given.
 */
#include "gallery/PoolableGalleryNameCardDetailElementView.h"

#include "card/canvas/NameCardView.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/ScreenTemplates.h"

namespace Quor {

PoolableGalleryNameCardDetailElementView& PoolableGalleryNameCardDetailElementView::BuildTemplate(
    Engine::Node& root, Engine::Vector2 size) {
    auto& view = root.AddComponent<PoolableGalleryNameCardDetailElementView>();
    // Must run before the notice is made, whose position and size are read from _smallThumb.
    BuildParts(root, size, view);
    // In the small card's place.
    const Engine::RectTransform& small = view._smallThumb->rectTransform();
    Engine::UiBuilder notice = Engine::UiBuilder(root).Child("BackEmpty");
    notice.Pos(small.anchoredPosition().x, small.anchoredPosition().y).Size(small.sizeDelta().x, small.sizeDelta().y);
    ScreenTemplates::Label(notice.node(), "Label", "裏面はありません", 30, ScreenTemplates::Negative);
    notice.Active(false);
    view._backEmptyLblObj.Reset(&notice.node());
    return view;
}

void PoolableGalleryNameCardDetailElementView::SetupController(
    const std::shared_ptr<IPoolableScrollElement>& setupCtrl) {
    // The base call comes first because controller() is read right after it.
    PoolableNameCardDetailElementView::SetupController(setupCtrl);
    const Controller* ctrl = controller().get();
    // Without a controller the page counts as two-sided: the notice is hidden and the small button
    // enabled.
    const bool oneSided = ctrl && !ctrl->hasBothSides;
    // Both states are set on each call, so a page that showed a one-sided card before is put back
    // for a two-sided one.
    if (Engine::Node* notice = _backEmptyLblObj.get()) notice->SetActive(oneSided);
    if (CommonButton* small = _smallButton.get()) small->SetButtonEnable(!oneSided);
}

void PoolableGalleryNameCardDetailElementView::VisitReferences(Engine::ReferenceVisitor& v) {
    PoolableNameCardDetailElementView::VisitReferences(v);
    v(_backEmptyLblObj);
}

} // namespace Quor
