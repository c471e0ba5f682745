#pragma once
// VisualizeScrollingScrollbarBase: a scrollbar that shows itself while the list moves and fades
// out over 0.3 s afterwards; held by the user it stays fully visible. It sits next to the
// scrollbar component; the list view reports every content movement.

#include "core/BaseScript.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/EventSystem.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/Scrollbar.h"
#include "engine/tween/Tween.h"

namespace Quor {

class VisualizeScrollingScrollbarBase : public BaseScript,
                                        public Engine::IPointerDownHandler,
                                        public Engine::IPointerUpHandler {
public:
    static constexpr float scrollDetectThreshold = 0.5f;
    static constexpr float FadeDuration = 0.3f;

    // Template setting.
    Engine::Handle<Engine::CanvasGroup> _canvasGroup;

    // The content's anchored position along the scroll axis.
    void OnScrollRectValueChanged(float updateAnchoredPos);

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

    bool pressing() const { return _pressing; }
    const Engine::TweenPtr& fadeTween() const { return _tween; }
    Engine::Scrollbar* scrollbar() const { return _scrollbar.get(); }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDestroyed() override;
    void ShowAndHide();

    Engine::Handle<Engine::Scrollbar> _scrollbar;
    Engine::TweenPtr _tween;
    bool _pressing = false;
    float _anchoredPos = -10;
};

// A scroll view's one-line reset: stop moving and go to (0, 0).
struct ScrollRectExtensions {
    ScrollRectExtensions() = delete;
    static void ResetScroll(Engine::ScrollRect& sr);
};

} // namespace Quor
