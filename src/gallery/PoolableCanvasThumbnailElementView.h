#pragma once
// The pooled views of canvas thumbnails, five to a row, as the card grid's thumbnails with a
// canvas view: binding shows the controller's canvas (downloaded into its kind's folder when
// missing). The gallery's view captions the design's name, as plain text.

#include <memory>

#include "card/canvas/NameCardCanvasView.h"
#include "collection/PoolableThumbnailElementViewCore.h"
#include "gallery/PoolableCanvasThumbnailElementController.h"

namespace Quor {

class PoolableCanvasThumbnailElementView
    : public PoolableThumbnailElementViewCore<PoolableCanvasThumbnailElementController> {
public:
    using Callback = NameCardViewBase::Callback;

    // Template settings.
    Engine::Handle<NameCardCanvasView> _nameCardCanvasView;

    static PoolableCanvasThumbnailElementView& BuildTemplate(Engine::Node& root, Engine::Vector2 size,
                                                             Engine::Vector2 cardSize) {
        return Build<PoolableCanvasThumbnailElementView>(root, size, cardSize);
    }

    void SetupController(const std::shared_ptr<IPoolableScrollElement>& setupCtrl) override;
    void SlideIn(bool isLeft, Callback setupAction);
    void FadeShow(Callback setupAction, Callback onComplete, float fadeOutTime, float fadeInTime, float fadeInDelay);

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    template <class View>
    static View& Build(Engine::Node& root, Engine::Vector2 size, Engine::Vector2 cardSize) {
        return PoolableThumbnailElementViewCore::Build<View>(root, size, cardSize, "NameCardCanvasView",
                                                             &PoolableCanvasThumbnailElementView::_nameCardCanvasView);
    }
    NameCardViewBase* cardView() const override { return _nameCardCanvasView.get(); }
};

class PoolableGalleryCanvasThumbnailElementView : public PoolableCanvasThumbnailElementView {
public:
    static PoolableGalleryCanvasThumbnailElementView& BuildTemplate(Engine::Node& root, Engine::Vector2 size,
                                                                    Engine::Vector2 cardSize) {
        return Build<PoolableGalleryCanvasThumbnailElementView>(root, size, cardSize);
    }
    void SetupController(const std::shared_ptr<IPoolableScrollElement>& setupCtrl) override;
};

} // namespace Quor
