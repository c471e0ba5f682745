/*
 * Scales a rectangle from two-finger distances and, once no finger is down, brings it back into
 * its range. GroupUpdate drives both phases each frame, pinch first. _currentScale is the scale
 * aimed at, so it can run ahead of the rectangle's local scale while a tween is under way.
 */
#include "card/canvas/PinchZoom.h"

#include "core/QuorInput.h"
#include "core/RectTransformExtensions.h"
#include "engine/scene/Screen.h"
#include "engine/tween/SceneTweens.h"
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <limits>

namespace Quor::CommonUI {

using Engine::Vector2;
using Engine::Vector3;

Engine::RectTransform* PinchZoom::overlapCheckRecttransform() {
    if (Engine::RectTransform* set = _overlapCheckRecttransform.get()) return set;
    return &rectTransform();
}

void PinchZoom::SetZoomSize(float min, float max, std::function<void()> onScaleReset) {
    _vMin = min;
    _vMax = max;
    _onScaleReset = std::move(onScaleReset);
}

// Immediate and silent: neither onScaleChange nor _onScaleReset is called.
void PinchZoom::ResetScale() {
    _currentScale = 1;
    rectTransform().localScale({1, 1, 1});
}

void PinchZoom::StartCreate(Engine::RectTransform*) { _currentScale = EditorStartScale; }

// Scaling works about the pivot, so moving it to the pointer makes the rectangle grow or shrink
// around that point.
void PinchZoom::PivotToFingers() {
    Engine::RectTransform& rt = rectTransform();
    RectTransformExtensions::SetPivot(&rt,
                                      RectTransformExtensions::GetPivotFromScreenPoint(rt, QuorInput::mousePosition()));
}

// A tagged tween has this object as its target, which GroupUpdate asks about before it recentres
// the pivot. The completion goes through a handle because the object may be gone by then.
void PinchZoom::TweenScale(float to, bool tagged) {
    Engine::RectTransform& rt = rectTransform();
    auto tween = Engine::SceneTweens::LocalScale(rt, Vector3{to, to, 1}, TweenTime);
    if (tagged) tween->SetTarget(Engine::SceneTweens::TargetOf(*this));
    Engine::Handle<PinchZoom> self(this);
    tween->OnComplete([self, to] {
        PinchZoom* zoom = self.get();
        if (!zoom) return;
        zoom->rectTransform().localScale({to, to, 1});
        if (zoom->onScaleChange) zoom->onScaleChange(zoom->_currentScale);
    });
}

void PinchZoom::ZoomTo(float scale, bool useCurrentMousePosi) {
    if (useCurrentMousePosi) PivotToFingers();
    _currentScale = scale;
    TweenScale(scale, true);
}

// _onScaleReset runs as the tween starts, onScaleChange only when it ends.
void PinchZoom::TweenResetScale() {
    _currentScale = _vMin;
    TweenScale(_vMin, false);
    if (_onScaleReset) _onScaleReset();
}

void PinchZoom::CheckScreen() {
    if (_allowZoomOutsideScreen) return;
    Engine::RectTransform* screen = canvasRect();
    Engine::RectTransform* tested = overlapCheckRecttransform();
    if (!screen || !tested || RectTransformExtensions::IsOverlap(*tested, *screen, 0, 0)) return;
    Engine::RectTransform& rt = rectTransform();
    // The pivot goes to the middle first, so that anchored position 0 puts the rectangle's centre,
    // not the last pinch point, on the anchor.
    rt.pivot({0.5f, 0.5f});
    Engine::SceneTweens::AnchorPos(rt, {0, 0}, TweenTime);
}

void PinchZoom::GroupUpdate() {
    Engine::RectTransform& rt = rectTransform();
    if (QuorInput::isDoubleTapDown() || QuorInput::IsScrolling()) PivotToFingers();

    if (QuorInput::isDoubleTap() && QuorInput::touchCount() >= 2) {
        const float d = Vector2::Distance(QuorInput::touches(0), QuorInput::touches(1));
        // The first frame of a pinch stores the starting distance and scale; later frames measure
        // from these, so rounding errors don't add up.
        if (!_initDistance) {
            _initDistance = d * zoomFactor;
            _initScale = rt.localScale().x;
        }
        // With factor 1, starting scale 1 and a screen 2000 high, fingers 400 further apart give 1
        // + 400 * 1 / 2000 = 1.2. Above a scale of about 1.43 the multiplier exceeds 1, so large
        // cards zoom faster.
        const float screenHeight = static_cast<float>(Engine::Screen::height());
        const float value =
            *_initScale + (d * zoomFactor - *_initDistance) * std::max(1.0f, _currentScale * 0.7f) / screenHeight;
        if (value > 0.5f * _vMin && value <= _vMax) {
            _currentScale = value;
            rt.localScale({value, value, 1});
            if (onScaleChange) onScaleChange(_currentScale);
            CheckScreen();
        } else {
            // A rejected value leaves the rectangle as it is, and the scale is taken from what is
            // shown.
            _currentScale = rt.localScale().x;
        }
    } else {
        // Without this the next pinch would measure from the old finger distance and jump.
        _initDistance.reset();
    }

    if (QuorInput::currentTapMaxTouchCount() > 0) return;

    const Vector2 pivot = rt.pivot();
    const float eps = std::numeric_limits<float>::epsilon();
    if (std::fabs(pivot.x - 0.5f) > eps && std::fabs(pivot.y - 0.5f) > eps &&
        !Engine::TweenManager::Instance().IsTweening(this))
        RectTransformExtensions::SetPivot(&rt, {0.5f, 0.5f});

    if (_currentScale > _vMax) {
        // Set before the tween starts, so the next frame finds the scale in range and starts no
        // second tween.
        _currentScale = _vMax;
        auto tween = Engine::SceneTweens::LocalScale(rt, Vector3{_vMax, _vMax, 1}, TweenTime);
        Engine::Handle<PinchZoom> self(this);
        const float to = _vMax;
        tween->OnUpdate([self] {
            if (PinchZoom* zoom = self.get(); zoom && zoom->onScaleChange)
                zoom->onScaleChange(zoom->rectTransform().localScale().x);
        });
        tween->OnComplete([self, to] {
            PinchZoom* zoom = self.get();
            if (!zoom) return;
            zoom->rectTransform().localScale({to, to, 1});
            if (zoom->onScaleChange) zoom->onScaleChange(zoom->_currentScale);
        });
    } else if (_currentScale < _vMin) {
        TweenResetScale();
    }
}

void PinchZoom::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScriptUpdate::VisitReferences(v);
    v(_overlapCheckRecttransform);
}

} // namespace Quor::CommonUI
