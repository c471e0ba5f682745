/*
 * Turns the scale reported by PinchZoom into card position, paging hints, dimmer strength and
 * closing. SetUp has to run first, as it hooks OnZoom and OnPinchReset to the pinch and measures
 * the hint thresholds. Two rectangles move: the pinch's own, corrected by ClampPosition and
 * HotizontalCheck, and the main card given to SetUp, which ResetPosition puts back to its origin.
 * Two flags carry state between calls: _isPlayingZoom makes the popup refuse paging until OnZoom
 * reports, and _isMainCardTransformReset asks OnZoom to reset the main card.
 */
#include "collection/PreviewNameCardDragEventControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "collection/PreviewNameCardPopup.h"
#include "core/DisplayAdjuster.h"
#include "core/QuorInput.h"
#include "core/RectTransformExtensions.h"
#include "engine/tween/SceneTweens.h"
#include "ui/ShieldManager.h"

using Quor::Core::DisplayAdjuster;

Engine::RectTransform* PreviewNameCardDragEventControl::zoomRect() const {
    Quor::CommonUI::PinchZoom* zoom = _pinchZoom.get();
    return zoom ? &zoom->rectTransform() : nullptr;
}

void PreviewNameCardDragEventControl::SetUp(Engine::RectTransform& mainCardTransform) {
    _mainCardTransform.Reset(&mainCardTransform);
    if (Quor::CommonUI::PinchZoom* zoom = _pinchZoom.get()) {
        zoom->enabled(true);
        zoom->zoomFactor = ZoomFactor;
        zoom->SetAllowZoomOutSideScreen(true);
        // The callbacks stored in the pinch hold a handle instead of this, so one that fires after
        // the control is gone does nothing.
        Engine::Handle<PreviewNameCardDragEventControl> self(this);
        zoom->SetZoomSize(minZoomSize, maxZoomSize, [self] {
            if (auto* control = self.get()) control->OnPinchReset();
        });
        zoom->onScaleChange = [self](float scale) {
            if (auto* control = self.get()) control->OnZoom(scale);
        };
    }
    if (auto* player = _animationPlayer.get()) {
        player->Play("hide_next");
        player->Play("hide_prev");
    }
    const DisplayAdjuster::Size canvas = DisplayAdjuster::currentCanvasSize();
    // Both thresholds come from the canvas as it is at set-up. On a 1920 x 1080 canvas a hint
    // appears at a gap of 480 and goes away below 216.
    _changeNameCardPosition = 0.25f * canvas.w;
    _revertChangeNameCardPosition = 0.2f * canvas.h;
}

bool PreviewNameCardDragEventControl::GetDoZoom() const {
    const Quor::CommonUI::PinchZoom* zoom = _pinchZoom.get();
    // The epsilon is about 0.00000012, so this is practically a test for exactly 1; a scale of
    // 1.01 already counts as zoomed. Without a pinch the card counts as unzoomed.
    return !zoom || std::fabs(zoom->currentScale() - 1) < std::numeric_limits<float>::epsilon();
}

void PreviewNameCardDragEventControl::ToggleScale() {
    if (_isPlayingSlideIn) return;
    Quor::CommonUI::PinchZoom* zoom = _pinchZoom.get();
    if (!zoom) return;
    // Blocks paging in the popup until the next OnZoom, whatever caused that scale change. It is
    // raised only after the null check, since without a pinch nothing would lower it.
    _isPlayingZoom = true;
    if (GetDoZoom()) {
        zoom->ZoomTo(maxZoomSize, true);
        return;
    }
    // The main card is not moved here; OnZoom does that once, at the first reported scale of 1 or
    // more.
    _isMainCardTransformReset = true;
    zoom->rectTransform().anchoredPosition({0, 0});
    zoom->TweenResetScale();
}

void PreviewNameCardDragEventControl::ResetScale(bool useTween) {
    Quor::CommonUI::PinchZoom* zoom = _pinchZoom.get();
    if (!zoom) return;
    zoom->rectTransform().anchoredPosition({0, 0});
    if (!useTween) {
        zoom->ResetScale();
        return;
    }
    // Set only on the tweened path, where OnZoom finishes the reset. Unlike ToggleScale, this does
    // not raise _isPlayingZoom, so paging stays possible.
    _isMainCardTransformReset = true;
    zoom->TweenResetScale();
}

void PreviewNameCardDragEventControl::ResetPosition() {
    if (Engine::RectTransform* main = _mainCardTransform.get()) main->localPosition({0, 0, 0});
}

void PreviewNameCardDragEventControl::SetShieldAlpha(float alpha) {
    if (auto* shield = _localShield.get()) shield->alpha(alpha);
    Quor::ShieldManager::SetPopupShieldAlpha(alpha);
}

void PreviewNameCardDragEventControl::OnPinchReset() {
    Engine::CanvasGroup* shield = _localShield.get();
    // A dimmer already at full strength needs no fade.
    if (!shield || shield->alpha() >= 1) return;
    auto tween = Engine::SceneTweens::Fade(*shield, 1, animationTime);
    Engine::Handle<Engine::CanvasGroup> group(shield);
    // Only the local dimmer is tweened; the popup dimmer copies its alpha at each update, which
    // keeps the two in step.
    tween->OnUpdate([group] {
        if (auto* g = group.get()) Quor::ShieldManager::SetPopupShieldAlpha(g->alpha());
    });
}

void PreviewNameCardDragEventControl::OnZoom(float scale) {
    Engine::RectTransform* rect = zoomRect();
    if (rect) {
        // The clamp goes first because it judges the hints by how far the card was pulled.
        // HotizontalCheck then centres the card or closes a gap on one side, so in the other order
        // the hints would measure the corrected position.
        ClampPosition(*rect);
        HotizontalCheck(*rect, true);
    }
    if (scale < 1) {
        if (rect) {
            RectTransformExtensions::SetPivot(rect, 0.5f, 0.5f);
            rect->anchoredPosition({0, 0});
        }
        // At scale 0.8 this is 1 + 0.2 / -0.4 = 0.5, so both dimmers are at half strength.
        SetShieldAlpha(ShieldAlpha(scale));
    } else {
        SetShieldAlpha(1);
        // The exchange clears the request as it reads it, so later scale changes leave the main
        // card where it is.
        if (std::exchange(_isMainCardTransformReset, false)) ResetPosition();
    }
    if (scale < CloseScale) {
        if (auto* zoom = _pinchZoom.get()) zoom->enabled(false);
        WindowScene::CloseWindow<PreviewNameCardPopup>();
    }
    _isPlayingZoom = false;
}

void PreviewNameCardDragEventControl::PlayHint(const char* key, DragStatus status) {
    if (auto* player = _animationPlayer.get()) player->Play(key);
    _dragStatus = status;
}

void PreviewNameCardDragEventControl::ClampPosition(Engine::RectTransform& rect) {
    Engine::RectTransform* image = _nameCardImageRect.get();
    if (!image) return;
    const DisplayAdjuster::Size canvas = DisplayAdjuster::currentCanvasSize();
    const float scale = _pinchZoom ? _pinchZoom->currentScale() : 1;
    // This size is unscaled, hence the multiplication by the pinch scale below. A negative edge
    // distance is a gap between the card's edge and the screen's; a positive one means the card
    // reaches past the screen.
    const Engine::Vector2 size = image->rect().size();
    auto edge = RectTransformExtensions::DistanceFromEdgeToScreen(*image);

    Engine::Vector3 p = rect.localPosition();
    if (canvas.h > size.y * scale) {
        RectTransformExtensions::SetPivot(&rect, 0.5f, 0.5f);
        // Read again because changing the pivot also changes the local position that describes the
        // same place.
        p = rect.localPosition();
        p.y = 0;
    } else if (edge.bottom < 0 && edge.top >= 0) {
        // Moves the card down by the gap under it, so a bottom distance of -30 lowers it by 30.
        // The next branch does the reverse for a gap at the top.
        p.y += edge.bottom;
    } else if (edge.top < 0 && edge.bottom >= 0) {
        p.y -= edge.top;
    }

    // Where there is no page to go to, the card gives less and less the further it is pulled.
    const float m = _dragAlpha + 0.5f * canvas.w - 0.45f * size.x;
    bool limited = false;
    if (!_onPrevNameCard && edge.right < -m) {
        // Cuts the gap back to m. With a canvas 1920 wide, a card 1600 wide and no give yet, m is
        // 960 - 720 = 240, so a gap of 300 moves the card 60 to the right.
        p.x = p.x - edge.right - m;
        limited = true;
    }
    if (edge.left < -m && !_onNextNameCard) {
        p.x = p.x + edge.left + m;
        limited = true;
    }
    if (limited) {
        // The give grows by 5, then 4.85, 4.7 and so on. After 34 limited calls it is about 86,
        // and from then on it grows by 0.01 a call, up to 30% of the canvas width. Both values are
        // fields, so the growth carries over between calls.
        _dragAlpha = std::min(_dragAlpha + _plusDragFactor, 0.3f * canvas.w);
        _plusDragFactor = std::max(0.01f, _plusDragFactor - 0.15f);
    }
    rect.localPosition(p);

    // No hint changes while more than one finger is down, so a pinch does not set one off.
    if (QuorInput::currentTapMaxTouchCount() > 1) return;
    // Measured again, since the position may just have been corrected.
    edge = RectTransformExtensions::DistanceFromEdgeToScreen(*image);
    if (_onNextNameCard) {
        // Between the two thresholds neither animation is played, so a card held near one of them
        // does not make the hint flicker.
        if (edge.right < -_changeNameCardPosition)
            PlayHint("preview_next", DragStatus::GoNext);
        else if (edge.right > -_revertChangeNameCardPosition)
            PlayHint("hide_next", DragStatus::None);
    }
    if (_onPrevNameCard) {
        if (edge.left < -_changeNameCardPosition)
            PlayHint("preview_prev", DragStatus::GoPrev);
        else if (edge.left > -_revertChangeNameCardPosition)
            PlayHint("hide_prev", DragStatus::None);
    }
}

void PreviewNameCardDragEventControl::HotizontalCheck(Engine::RectTransform& rect, bool noTween) {
    Engine::RectTransform* image = _nameCardImageRect.get();
    if (!image) return;
    const DisplayAdjuster::Size canvas = DisplayAdjuster::currentCanvasSize();
    const float scale = _pinchZoom ? _pinchZoom->currentScale() : 1;
    const auto edge = RectTransformExtensions::DistanceFromEdgeToScreen(*image);
    float shift = 0;
    bool fit = true;
    // A card narrower than the canvas goes to x 0. A wider one is moved only if it leaves a gap on
    // exactly one side; with both edges past the screen it stays put.
    if (canvas.w > image->rect().width * scale) {
        RectTransformExtensions::SetPivot(&rect, 0.5f, 0.5f);
        Engine::Vector3 p = rect.localPosition();
        shift = -p.x;
    } else if (edge.left < 0 && edge.right >= 0) {
        RectTransformExtensions::SetPivot(&rect, 0.5f, 0.5f);
        shift = edge.left;
    } else if (edge.right < 0 && edge.left >= 0) {
        RectTransformExtensions::SetPivot(&rect, 0.5f, 0.5f);
        shift = -edge.right;
    } else {
        fit = false;
    }
    if (!fit) return;
    // Read after the pivot change, as shift applies to the position measured from the centre
    // pivot.
    Engine::Vector3 p = rect.localPosition();
    p.x += shift;
    if (noTween)
        rect.localPosition(p);
    else
        Engine::SceneTweens::LocalMove(rect, p, animationTime);
}

void PreviewNameCardDragEventControl::VisitReferences(Engine::ReferenceVisitor& v) {
    // Each Handle field of the class is passed on, including _mainCardTransform, which SetUp
    // fills. A new Handle field needs a line here too.
    BaseScript::VisitReferences(v);
    v(_localShield);
    v(_pinchZoom);
    v(_nameCardImageRect);
    v(_animationPlayer);
    v(_mainCardTransform);
}
