/*
 * Binds pooled thumbnails to their controllers: the canvas view is given the controller's id, side
 * and canvas kind, then ShowState applies the remaining state. An element that Take does not
 * accept leaves the view as it was. SlideIn and FadeShow hand their callbacks on to the canvas
 * view, and do nothing without one.
 */
#include "gallery/PoolableCanvasThumbnailElementView.h"

namespace Quor {

void PoolableCanvasThumbnailElementView::SetupController(const std::shared_ptr<IPoolableScrollElement>& setupCtrl) {
    Controller* ctrl = Take(setupCtrl);
    if (!ctrl) return;
    if (NameCardCanvasView* view = _nameCardCanvasView.get())
        view->SetupWithId(ctrl->id, ctrl->isShowingFront, nullptr, ctrl->savePathType, true);
    ShowState(*ctrl);
}

void PoolableCanvasThumbnailElementView::SlideIn(bool isLeft, Callback setupAction) {
    if (NameCardCanvasView* view = _nameCardCanvasView.get()) view->SlideIn(isLeft, std::move(setupAction));
}

void PoolableCanvasThumbnailElementView::FadeShow(Callback setupAction, Callback onComplete, float fadeOutTime,
                                                  float fadeInTime, float fadeInDelay) {
    if (NameCardCanvasView* view = _nameCardCanvasView.get())
        view->FadeShow(std::move(setupAction), std::move(onComplete), fadeOutTime, fadeInTime, fadeInDelay);
}

void PoolableCanvasThumbnailElementView::VisitReferences(Engine::ReferenceVisitor& v) {
    PoolableThumbnailElementViewCore::VisitReferences(v);
    v(_nameCardCanvasView);
}

void PoolableGalleryCanvasThumbnailElementView::SetupController(
    const std::shared_ptr<IPoolableScrollElement>& setupCtrl) {
    // The base binds first, because the caption is read from the controller bound there.
    PoolableCanvasThumbnailElementView::SetupController(setupCtrl);
    auto* ctrl = dynamic_cast<PoolableGalleryCanvasThumbnailElementController*>(_controller.get());
    // Written even without a record or name, so a reused view does not keep the former design's
    // caption.
    if (Engine::TextLabel* label = _textBelow.get())
        label->text(ctrl && ctrl->data ? ctrl->data->name.value_or("") : std::string());
}

} // namespace Quor
