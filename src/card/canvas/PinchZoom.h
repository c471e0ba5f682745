#pragma once
// PinchZoom: pinch zoom of a rectangle (the live card, the full-screen preview's card) within a
// scale range. A pinch may shrink it to half the minimum; once no finger touches it springs back
// into the range over 0.2 s, and a rectangle pinched off the screen glides back to the centre.
// Finger distances are multiplied by zoomFactor (a template setting).

#include "core/BaseScriptUpdate.h"
#include "engine/scene/RectTransform.h"

#include <functional>
#include <optional>

namespace Quor::CommonUI {

class PinchZoom : public BaseScriptUpdate {
public:
    static constexpr double TweenTime = 0.2;
    static constexpr float EditorStartScale = 0.75438595f;

    std::function<void(float)> onScaleChange;
    float zoomFactor = 1;

    float currentScale() const { return _currentScale; }
    Engine::RectTransform* overlapCheckRecttransform();
    void overlapCheckRecttransform(Engine::RectTransform* rect) { _overlapCheckRecttransform = rect; }
    void SetZoomSize(float min, float max, std::function<void()> onScaleReset);
    void SetAllowZoomOutSideScreen(bool allow) { _allowZoomOutsideScreen = allow; }
    void ResetScale();
    void ZoomTo(float scale, bool useCurrentMousePosi);
    void TweenResetScale();
    // The editor's start scale; the editor scales the card itself.
    void StartCreate(Engine::RectTransform* rect);

    void GroupUpdate() override;
    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void PivotToFingers();
    void CheckScreen();
    void TweenScale(float to, bool tagged);

    float _vMin = 0.5f;
    float _vMax = 4;
    float _currentScale = 1;
    std::optional<float> _initDistance;
    std::optional<float> _initScale;
    bool _allowZoomOutsideScreen = false;
    std::function<void()> _onScaleReset;
    Engine::Handle<Engine::RectTransform> _overlapCheckRecttransform;
};

} // namespace Quor::CommonUI
