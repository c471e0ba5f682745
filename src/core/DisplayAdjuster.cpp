#include "core/DisplayAdjuster.h"

#include "core/QuorDefines.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Screen.h"

#include <algorithm>

namespace Quor::Core {

void AbsDisplayAdjuster::OnCreate() {
    BaseScript::OnCreate();
    if (_playOnAwake) ExcecuteAdjust();
}

DisplayAdjuster::ScreenSize DisplayAdjuster::screenSize() {
    if (!_screenSize) _screenSize = ScreenSize{Engine::Screen::width(), Engine::Screen::height()};
    return *_screenSize;
}

void DisplayAdjuster::ExcecuteAdjust() {
    _isReady = false;
    auto& scaler = GetOrAddComponent<Engine::CanvasScaler>();
    scaler.uiScaleMode(Engine::ScaleMode::ScaleWithScreenSize);
    scaler.referenceResolution(QuorDefines::ReferenceResolution);
    scaler.screenMatchMode(Engine::ScreenMatchMode::Expand);

    const ScreenSize screen = screenSize();
    const Engine::Rect area = _contentAreaType == ContentAreaType::FullScreen
                                  ? Engine::Rect{0, 0, static_cast<float>(screen.w), static_cast<float>(screen.h)}
                                  : safeArea();
    FitContent(area, false);

    if (auto* canvas = GetComponent<Engine::Canvas>()) {
        if (canvas->isRootCanvas()) canvas->UpdateRootLayout();
        const Engine::Rect rect = canvas->rectTransform().rect();
        _currentCanvasSize = {rect.width, rect.height};
        _screenSizeFactor = {screen.w > 0 ? rect.width / static_cast<float>(screen.w) : 0,
                             screen.h > 0 ? rect.height / static_cast<float>(screen.h) : 0};
    }
    _isReady = true;
}

void DisplayAdjuster::FitContent(Engine::Rect area, bool reset) {
    if (node().childCount() == 0) return;
    Engine::RectTransform& content = node().GetChild(0).rectTransform();
    const ScreenSize screen = screenSize();
    if (screen.w <= 0 || screen.h <= 0) return;
    const float sw = static_cast<float>(screen.w), sh = static_cast<float>(screen.h);
    const float s = std::max(area.width / sw, area.height / sh);
    content.localScale({s, s, 1});
    const float o = (1 - s) * 0.5f;
    if (reset) {
        content.anchorMin({0, 0});
        content.anchorMax({1, 1});
        return;
    }
    content.anchorMin({area.x / sw * s - o, area.y / sh * s - o});
    content.anchorMax({1 - (1 - (area.x + area.width) / sw) * s + o, 1 - (1 - (area.y + area.height) / sh) * s + o});
}

float DisplayAdjuster::minCanvasSize() { return std::min(_currentCanvasSize.w, _currentCanvasSize.h); }

Engine::Rect DisplayAdjuster::safeArea() { return Engine::Screen::safeArea(); }

float DisplayAdjuster::GetScreenAspectRatio() {
    const int h = Engine::Screen::height();
    return h > 0 ? static_cast<float>(Engine::Screen::width()) / static_cast<float>(h) : 0;
}

namespace {
float ReferenceRatio() { return QuorDefines::ReferenceResolution.x / QuorDefines::ReferenceResolution.y; }
} // namespace

int DisplayAdjuster::GetBaseWidth() {
    const float ratio = GetScreenAspectRatio();
    if (ratio <= ReferenceRatio()) return static_cast<int>(QuorDefines::ReferenceResolution.x);
    return static_cast<int>(ratio * QuorDefines::ReferenceResolution.y);
}

float DisplayAdjuster::BaseToTargetRatio() {
    if (GetScreenAspectRatio() > ReferenceRatio())
        return static_cast<float>(Engine::Screen::width()) / static_cast<float>(GetBaseWidth());
    return static_cast<float>(Engine::Screen::height()) / QuorDefines::ReferenceResolution.y;
}

void DisplayAdjuster::ResetForTests() {
    _currentCanvasSize = {};
    _screenSizeFactor = {};
}

} // namespace Quor::Core
