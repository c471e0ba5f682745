#pragma once
// PreviewNameCardDragEventControl: the zoom companion of the full-screen preview. It sets up the
// preview's pinch zoom (1 to 4, double tap to toggle), keeps the zoomed card inside the screen
// with a growing horizontal give where there is no page to go to, shows the next/previous hints,
// fades both dimmers while the card is pinched below its size and closes the preview below 0.6.

#include <functional>

#include "card/canvas/PinchZoom.h"
#include "core/BaseScript.h"
#include "engine/scene/Canvas.h"
#include "ui/ObjectAnimationGroupPlayer.h"

class PreviewNameCardDragEventControl : public BaseScript {
public:
    enum class DragStatus : int { None = 0, GoNext = 1, GoPrev = 2 };

    static constexpr float animationTime = 0.2f;
    static constexpr float minZoomSize = 1.0f;
    static constexpr float maxZoomSize = 4.0f;
    static constexpr float ZoomFactor = 1.8f;
    // Below this scale the preview closes; the dimmers fade from 1 at scale 1 to 0 here.
    static constexpr float CloseScale = 0.6f;

    // Template settings.
    Engine::Handle<Engine::CanvasGroup> _localShield;
    Engine::Handle<Quor::CommonUI::PinchZoom> _pinchZoom;
    Engine::Handle<Engine::RectTransform> _nameCardImageRect;
    Engine::Handle<Quor::ObjectAnimationGroupPlayer> _animationPlayer;

    // Set only while the list has more than one card.
    std::function<void()> _onNextNameCard;
    std::function<void()> _onPrevNameCard;

    void SetUp(Engine::RectTransform& mainCardTransform);
    void ToggleScale();
    void ResetScale(bool useTween);
    void ResetPosition();
    // The card is at its own size (no zoom).
    bool GetDoZoom() const;
    bool isPlayingZoom() const { return _isPlayingZoom; }
    void SetIsPlayingSlideIn(bool playing) { _isPlayingSlideIn = playing; }

    void OnZoom(float scale);
    void OnPinchReset();

    DragStatus dragStatus() const { return _dragStatus; }
    float dragAlpha() const { return _dragAlpha; }
    float plusDragFactor() const { return _plusDragFactor; }
    // The dimmers' alpha for a scale below 1.
    static float ShieldAlpha(float scale) { return 1 + (1 - scale) / (CloseScale - 1); }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void ClampPosition(Engine::RectTransform& rect);
    void HotizontalCheck(Engine::RectTransform& rect, bool noTween);
    void SetShieldAlpha(float alpha);
    void PlayHint(const char* key, DragStatus status);
    Engine::RectTransform* zoomRect() const;

    float _changeNameCardPosition = 0;
    float _revertChangeNameCardPosition = 0;
    DragStatus _dragStatus = DragStatus::None;
    float _dragAlpha = 0;
    float _plusDragFactor = 5;
    bool _isPlayingZoom = false;
    bool _isPlayingSlideIn = false;
    Engine::Handle<Engine::RectTransform> _mainCardTransform;
    bool _isMainCardTransformReset = false;
};
