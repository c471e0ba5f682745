#pragma once
// The pooled views of canvas thumbnails, five to a row: a canvas view, the caption under it, the
// select mark and the button over it. Binding shows the controller's canvas (downloaded into its
// kind's folder when missing), selection and interactable state, and follows the controller's
// events until the view is released, when the caption's colour goes back. The gallery's view
// captions the design's name, as plain text.

#include <array>
#include <memory>

#include "card/canvas/NameCardCanvasView.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "gallery/PoolableCanvasThumbnailElementController.h"
#include "ui/PoolableScrollListView.h"

class CommonButton;

namespace Quor {

class NameCardSelectMark;

class PoolableCanvasThumbnailElementView : public PoolableScrollElementViewBase {
public:
    using Controller = PoolableCanvasThumbnailElementController;
    using Callback = NameCardViewBase::Callback;

    // Template settings.
    Engine::Handle<NameCardCanvasView> _nameCardCanvasView;
    Engine::Handle<Engine::TextLabel> _textBelow;
    Engine::Handle<NameCardSelectMark> _selectMark;
    Engine::Handle<CommonButton> _myBtn;

    static PoolableCanvasThumbnailElementView& BuildTemplate(Engine::Node& root, Engine::Vector2 size,
                                                             Engine::Vector2 cardSize) {
        return Build<PoolableCanvasThumbnailElementView>(root, size, cardSize);
    }

    int elementCountForEachRow() const override { return 5; }
    void SetupController(const std::shared_ptr<IPoolableScrollElement>& setupCtrl) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void Cleanup() override;

    void SetInteractable(bool able, bool forceSet, bool colorOnly);
    void SlideIn(bool isLeft, Callback setupAction);
    void FadeShow(Callback setupAction, Callback onComplete, float fadeOutTime, float fadeInTime, float fadeInDelay);

    const std::shared_ptr<Controller>& controller() const { return _controller; }
    std::string caption() const { return _textBelow ? _textBelow->text() : std::string(); }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    template <class View>
    static View& Build(Engine::Node& root, Engine::Vector2 size, Engine::Vector2 cardSize) {
        Engine::UiBuilder view(root);
        view.Size(size.x, size.y);
        auto& component = view.Add<View>();
        BuildParts(view, component, cardSize);
        return component;
    }
    static void BuildParts(const Engine::UiBuilder& view, PoolableCanvasThumbnailElementView& component,
                           Engine::Vector2 cardSize);
    void OnCreate() override;

    std::shared_ptr<Controller> _controller;

private:
    std::array<Engine::Subscription, 4> _subscriptions;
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
