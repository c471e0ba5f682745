#pragma once
// PoolableNameCardDetailElementView: the pooled view of one detail page: the card large and, for a
// two-sided card, its other side small, each under a label marking the card's front side. The small
// view loads only once the large one has its image, so that the side the user looks at comes first.

#include <memory>

#include "collection/PoolableNameCardDetailElementController.h"
#include "ui/PoolableScrollListView.h"

namespace Engine {
class Toggle;
}
class CommonButton;

namespace Quor {

class NameCardView;

class PoolableNameCardDetailElementView : public PoolableScrollPagerElementViewBase {
public:
    using Controller = PoolableNameCardDetailElementController;
    static constexpr float SmallSwapDelay = 0.1f;

    // Template settings.
    Engine::Handle<NameCardView> _largeThumb;
    Engine::Handle<NameCardView> _smallThumb;
    Engine::Handle<Engine::Toggle> _largeSurfaceText;
    Engine::Handle<Engine::Toggle> _smallSurfaceText;
    Engine::Handle<CommonButton> _largeButton;
    Engine::Handle<CommonButton> _smallButton;

    void SetupController(const std::shared_ptr<IPoolableScrollElement>& setupCtrl) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    const std::shared_ptr<Controller>& controller() const { return _controller; }
    bool isPortrait() const { return _isPortrait; }

    // A page view of the pager's page size on root.
    static PoolableNameCardDetailElementView& BuildTemplate(Engine::Node& root, Engine::Vector2 size);
    // The parts of such a page view (the cards, their buttons and labels) for view.
    static void BuildParts(Engine::Node& root, Engine::Vector2 size, PoolableNameCardDetailElementView& view);

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void UpdateLabels();
    void Flip(bool isFrontSideA);
    void ShowPreview(NameCardView* from);

    std::shared_ptr<Controller> _controller;
    bool _isPortrait = false;
    Engine::Subscription _onSwap, _onChangeSide, _onShowFrontPreview;
};

} // namespace Quor
