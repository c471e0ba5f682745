#include "gallery/PoolableCanvasThumbnailElementView.h"

#include "collection/NameCardSelectMark.h"
#include "ui/CommonButton.h"
#include "ui/GraphicsExtensions.h"
#include "ui/QuorColor.h"
#include "ui/ScreenTemplates.h"

namespace Quor {

void PoolableCanvasThumbnailElementView::OnCreate() {
    PoolableScrollElementViewBase::OnCreate();
    if (Engine::TextLabel* label = _textBelow.get()) label->text("");
}

void PoolableCanvasThumbnailElementView::SetupController(const std::shared_ptr<IPoolableScrollElement>& setupCtrl) {
    _controller = std::dynamic_pointer_cast<Controller>(setupCtrl);
    Controller* ctrl = _controller.get();
    if (!ctrl) return;
    if (NameCardCanvasView* view = _nameCardCanvasView.get())
        view->SetupWithId(ctrl->id, ctrl->isShowingFront, nullptr, ctrl->savePathType, true);
    if (NameCardSelectMark* mark = _selectMark.get()) {
        mark->isOn(ctrl->isSelecting);
        mark->node().SetActive(ctrl->selectableMode);
    }
    if (Engine::TextLabel* label = _textBelow.get()) ctrl->originTextBelowColor = label->color();
    if (CommonButton* button = _myBtn.get()) {
        std::weak_ptr<Controller> weak = _controller;
        button->SetOnClick([weak] {
            if (auto c = weak.lock()) c->OnClickCard();
        });
    }
    SetInteractable(ctrl->interactable, false, ctrl->colorOnly);
}

void PoolableCanvasThumbnailElementView::RegisterEvents() {
    Controller* ctrl = _controller.get();
    if (!ctrl) return;
    Engine::Handle<PoolableCanvasThumbnailElementView> self(this);
    _subscriptions[0] = ctrl->onSelectCard.Subscribe([self](bool selected) {
        auto* view = self.get();
        if (auto* mark = view ? view->_selectMark.get() : nullptr) mark->isOn(selected);
    });
    _subscriptions[1] =
        ctrl->onSwapCard.Subscribe([self](bool isFront, float delay, std::optional<Engine::Vector3> rotation) {
            auto* view = self.get();
            if (auto* card = view ? view->_nameCardCanvasView.get() : nullptr) card->Swap(isFront, delay, rotation);
        });
    _subscriptions[2] = ctrl->onInteractableCard.Subscribe([self](bool able, bool colorOnly) {
        if (auto* view = self.get()) view->SetInteractable(able, false, colorOnly);
    });
    _subscriptions[3] = ctrl->onSetSelectableMode.Subscribe([self](bool able) {
        auto* view = self.get();
        if (auto* mark = view ? view->_selectMark.get() : nullptr) mark->node().SetActive(able);
    });
}

void PoolableCanvasThumbnailElementView::UnregisterEvents() {
    for (auto& subscription : _subscriptions) subscription = {};
}

void PoolableCanvasThumbnailElementView::Cleanup() {
    if (Controller* ctrl = _controller.get())
        if (Engine::TextLabel* label = _textBelow.get()) label->color(ctrl->originTextBelowColor);
    UnregisterEvents();
    _controller.reset();
}

void PoolableCanvasThumbnailElementView::SetInteractable(bool able, bool forceSet, bool colorOnly) {
    if (CommonButton* button = _myBtn.get()) button->SetButtonEnable(colorOnly || able, false, std::nullopt, forceSet);
    GraphicsExtensions::SetColorOverlayAllGraphicInChildren(node(), able ? Engine::Color::white()
                                                                         : QuorColor::common().uninteractive);
}

void PoolableCanvasThumbnailElementView::SlideIn(bool isLeft, Callback setupAction) {
    if (NameCardCanvasView* view = _nameCardCanvasView.get()) view->SlideIn(isLeft, std::move(setupAction));
}

void PoolableCanvasThumbnailElementView::FadeShow(Callback setupAction, Callback onComplete, float fadeOutTime,
                                                  float fadeInTime, float fadeInDelay) {
    if (NameCardCanvasView* view = _nameCardCanvasView.get())
        view->FadeShow(std::move(setupAction), std::move(onComplete), fadeOutTime, fadeInTime, fadeInDelay);
}

void PoolableCanvasThumbnailElementView::BuildParts(const Engine::UiBuilder& view,
                                                    PoolableCanvasThumbnailElementView& component,
                                                    Engine::Vector2 cardSize) {
    const Engine::Vector2 size = view.rect().sizeDelta();
    const float cardY = (size.y - cardSize.y) / 2 - 6;
    Engine::Node& cardNode = Engine::Node::Create("NameCardCanvasView", &view.node());
    NameCardCanvasView& card = NameCardCanvasView::BuildTemplate(cardNode, cardSize);
    card.rectTransform().anchoredPosition({0, cardY});
    component._nameCardCanvasView.Reset(&card);
    Engine::UiBuilder caption = view.Child("Caption");
    caption.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, 40);
    auto& label = ScreenTemplates::Label(caption.node(), "Label", "", 26, ScreenTemplates::Ink);
    // Names are other users' texts: never read as markup.
    label.richText(false);
    component._textBelow.Reset(&label);
    Engine::UiBuilder button = view.Child("Button").Stretch();
    ScreenTemplates::Fill(button.node(), {1, 1, 1, 0});
    component._myBtn.Reset(&button.Add<CommonButton>());
    Engine::Node& markNode = Engine::Node::Create("SelectMark", &view.node());
    auto& mark = NameCardSelectMark::BuildTemplate(markNode, 44);
    mark.rectTransform().anchoredPosition({cardSize.x / 2 - 26, cardY + cardSize.y / 2 - 26});
    markNode.SetActive(false);
    component._selectMark.Reset(&mark);
}

void PoolableCanvasThumbnailElementView::VisitReferences(Engine::ReferenceVisitor& v) {
    PoolableScrollElementViewBase::VisitReferences(v);
    v(_nameCardCanvasView);
    v(_textBelow);
    v(_selectMark);
    v(_myBtn);
}

void PoolableGalleryCanvasThumbnailElementView::SetupController(
    const std::shared_ptr<IPoolableScrollElement>& setupCtrl) {
    PoolableCanvasThumbnailElementView::SetupController(setupCtrl);
    auto* ctrl = dynamic_cast<PoolableGalleryCanvasThumbnailElementController*>(_controller.get());
    if (Engine::TextLabel* label = _textBelow.get())
        label->text(ctrl && ctrl->data ? ctrl->data->name.value_or("") : std::string());
}

} // namespace Quor
