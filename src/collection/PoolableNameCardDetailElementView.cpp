/*
 * Shows one pooled detail page and follows the controller bound to it. SetupController binds the
 * page and starts the image loads, RegisterEvents then subscribes to the controller, and from
 * there flips, label changes and previews arrive as events or button taps. The side state stays in
 * the controller; the view reads it again for each update.
 */
#include "collection/PoolableNameCardDetailElementView.h"

#include "card/canvas/NameCardView.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Toggle.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/ScreenTemplates.h"

namespace Quor {

namespace {

// The mark is the toggle's graphic, so the toggle's state decides whether the front label is seen.
// It takes no input; UpdateLabels sets it from code.
Engine::Toggle& SurfaceLabel(Engine::Node& parent, const char* name, float x, float y) {
    Engine::UiBuilder label = Engine::UiBuilder(parent).Child(name);
    label.Pos(x, y).Size(160, 50);
    Engine::UiBuilder mark = label.Child("On");
    mark.Stretch();
    auto& on = mark.Add<Engine::Image>();
    on.color(ScreenTemplates::Positive);
    on.raycastTarget(false);
    ScreenTemplates::Label(mark.node(), "Label", "表面", 30, Engine::Color::white());
    auto& toggle = label.Add<Engine::Toggle>();
    toggle.graphic(Engine::Handle<Engine::Graphic>(&on));
    toggle.interactable(false);
    return toggle;
}

// Covers the whole card with a fill of alpha 0, which gives the button an area to be tapped
// without hiding the card.
CommonButton& CardButton(Engine::Node& card) {
    Engine::UiBuilder b = Engine::UiBuilder(card).Child("PreviewButton");
    b.Stretch();
    ScreenTemplates::Fill(b.node(), {0, 0, 0, 0});
    b.node().AddComponent<Engine::Button>();
    return b.Add<CommonButton>();
}

} // namespace

PoolableNameCardDetailElementView& PoolableNameCardDetailElementView::BuildTemplate(Engine::Node& root,
                                                                                    Engine::Vector2 size) {
    auto& view = root.AddComponent<PoolableNameCardDetailElementView>();
    BuildParts(root, size, view);
    return view;
}

void PoolableNameCardDetailElementView::BuildParts(Engine::Node& root, Engine::Vector2 size,
                                                   PoolableNameCardDetailElementView& view) {
    // Pages are placed by their centre. The layout is drawn for a page 1500 wide and scaled to
    // the page's width, so a narrower pager shows the whole of both cards.
    Engine::UiBuilder page(root);
    page.Size(size.x, size.y);
    // The width alone sets the scale. A page 750 wide gives s = 0.5, so the large card becomes 455
    // by 295 at (-125, 20) and the small one half that size.
    const float s = size.x / 1500;
    Engine::UiBuilder large = page.Child("LargeCard");
    large.Pos(-250 * s, 40 * s).Size(910 * s, 590 * s);
    view._largeThumb.Reset(&NameCardView::BuildTemplate(large.node(), {910 * s, 590 * s}));
    view._largeButton.Reset(&CardButton(large.node()));
    Engine::UiBuilder small = page.Child("SmallCard");
    small.Pos(530 * s, -110 * s).Size(455 * s, 295 * s);
    view._smallThumb.Reset(&NameCardView::BuildTemplate(small.node(), {455 * s, 295 * s}));
    view._smallButton.Reset(&CardButton(small.node()));
    view._largeSurfaceText.Reset(&SurfaceLabel(root, "LargeSurface", -620 * s, -290 * s));
    view._smallSurfaceText.Reset(&SurfaceLabel(root, "SmallSurface", 370 * s, -290 * s));
}

void PoolableNameCardDetailElementView::SetupController(const std::shared_ptr<IPoolableScrollElement>& setupCtrl) {
    // A null element, or one of another kind, leaves no controller, and the other methods then
    // return early. The binding changes before any load starts, so a late answer for the previous
    // page fails the check in the callback below.
    _controller = std::dynamic_pointer_cast<Controller>(setupCtrl);
    Controller* ctrl = _controller.get();
    if (!ctrl) return;
    NameCardView* small = _smallThumb.get();
    if (small) small->ShowEmptyIcon(true);
    _isPortrait = ctrl->isPortrait;
    // The callbacks may run after the view or the page is gone. The handle is tested before use,
    // and the weak pointer keeps a pending load from holding the controller alive.
    Engine::Handle<PoolableNameCardDetailElementView> self(this);
    std::weak_ptr<Controller> bound = _controller;
    if (CommonButton* button = _largeButton.get())
        button->SetOnClick([self] {
            if (auto* view = self.get()) view->ShowPreview(view->_largeThumb.get());
        });
    // Drops the handler left by the page shown before. The small card gets a new one only after
    // the large image has loaded, so an empty card opens no preview.
    if (CommonButton* button = _smallButton.get()) button->SetOnClick(nullptr);
    if (NameCardView* large = _largeThumb.get())
        large->Setup(ctrl->id, ctrl->savePathType, ctrl->hasBothSides, ctrl->isFrontSideA, false,
                     [self, bound](bool loaded) {
                         auto* view = self.get();
                         auto live = bound.lock();
                         // A view rebound meanwhile belongs to another page.
                         if (!view || !live || view->_controller != live) return;
                         // After a failed load the small card stays on its empty icon, without a
                         // tap handler.
                         if (!loaded || !live->hasBothSides) return;
                         // The side is read when the large image arrives, not when the page was
                         // bound, so a flip made during the load is respected.
                         if (NameCardView* smallView = view->_smallThumb.get())
                             smallView->Setup(live->id, live->savePathType, true, !live->isFrontSideA, false);
                         if (CommonButton* button = view->_smallButton.get())
                             button->SetOnClick([self] {
                                 if (auto* v = self.get()) v->ShowPreview(v->_smallThumb.get());
                             });
                     });
    // Set both ways, since a reused view may come from a one-sided card to a two-sided one or
    // back.
    if (small) small->node().SetActive(ctrl->hasBothSides);
    if (auto* label = _smallSurfaceText.get()) label->node().SetActive(ctrl->hasBothSides);
    UpdateLabels();
}

void PoolableNameCardDetailElementView::UpdateLabels() {
    Controller* ctrl = _controller.get();
    if (!ctrl) return;
    // Side numbers follow frontSide: 1 for A, 2 for B. With frontSide 2 and side A shown large, 2
    // == 1 fails and the small card's label lights; after a flip shown is 2 and the large card's
    // label lights.
    const std::int32_t shown = ctrl->isFrontSideA ? 1 : 2;
    const bool largeIsFront = ctrl->frontSide == shown;
    if (auto* label = _largeSurfaceText.get()) label->SetIsOnWithoutNotify(largeIsFront);
    if (auto* label = _smallSurfaceText.get()) label->SetIsOnWithoutNotify(!largeIsFront);
}

// Expects the controller to hold the new side already, as its Swap stores it before firing,
// because UpdateLabels reads the controller and not the argument. The small card takes the
// opposite side.
void PoolableNameCardDetailElementView::Flip(bool isFrontSideA) {
    if (NameCardView* large = _largeThumb.get()) large->Swap(isFrontSideA, 0, std::nullopt);
    if (NameCardView* small = _smallThumb.get()) small->Swap(!isFrontSideA, SmallSwapDelay, std::nullopt);
    UpdateLabels();
}

void PoolableNameCardDetailElementView::ShowPreview(NameCardView* from) {
    Controller* ctrl = _controller.get();
    if (!ctrl || !from) return;
    // The list is asked for at the moment of the tap. On album pages it covers the whole album,
    // and index is this page's place in it.
    from->ShowPreview(ctrl->previewList(), ctrl->index, true, ctrl->onPreviewChangedIndex);
}

// Needs a bound controller, so it must follow SetupController. Side changes fired before this
// point are not lost, as SetupController ends by updating the labels from the current state.
void PoolableNameCardDetailElementView::RegisterEvents() {
    Controller* ctrl = _controller.get();
    if (!ctrl) return;
    Engine::Handle<PoolableNameCardDetailElementView> self(this);
    _onSwap = ctrl->onSwap.Subscribe([self](bool isFrontSideA) {
        if (auto* view = self.get()) view->Flip(isFrontSideA);
    });
    _onChangeSide = ctrl->onChangeSide.Subscribe([self] {
        if (auto* view = self.get()) view->UpdateLabels();
    });
    _onShowFrontPreview = ctrl->onShowFrontPreview.Subscribe([self] {
        if (auto* view = self.get()) view->ShowPreview(view->_largeThumb.get());
    });
}

void PoolableNameCardDetailElementView::UnregisterEvents() {
    if (!_controller) return;
    // Overwriting a subscription with an empty one ends it, so a controller that outlives its time
    // on this view no longer moves it.
    _onSwap = {};
    _onChangeSide = {};
    _onShowFrontPreview = {};
}

// Reports the engine handles; a new Handle member belongs here too. The controller is a plain
// shared object and is not reported.
void PoolableNameCardDetailElementView::VisitReferences(Engine::ReferenceVisitor& v) {
    PoolableScrollPagerElementViewBase::VisitReferences(v);
    v(_largeThumb);
    v(_smallThumb);
    v(_largeSurfaceText);
    v(_smallSurfaceText);
    v(_largeButton);
    v(_smallButton);
}

} // namespace Quor
