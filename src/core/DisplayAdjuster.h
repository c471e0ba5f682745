#pragma once
// Display fitting: a screen's canvas is scaled for the 1920×1080 reference resolution (expand, so
// the whole reference area stays visible) and its content (the canvas node's first child) is
// confined to the safe area. The last adjustment publishes the canvas size and the factor from
// screen pixels to canvas units for the whole process.

#include "core/BaseScript.h"
#include "engine/scene/Math.h"

#include <optional>

namespace Quor::Core {

class AbsDisplayAdjuster : public BaseScript {
public:
    explicit AbsDisplayAdjuster(bool playOnAwake = true) : _playOnAwake(playOnAwake) {}
    virtual void ExcecuteAdjust() = 0;

protected:
    void OnCreate() override;

    bool _playOnAwake = true;
};

struct DisplaySize {
    float w = 0;
    float h = 0;
};

class DisplayAdjuster : public AbsDisplayAdjuster {
public:
    enum class ContentAreaType { SafeArea = 0, FullScreen = 1 };

    using Size = DisplaySize;

    explicit DisplayAdjuster(ContentAreaType contentAreaType = ContentAreaType::SafeArea, bool playOnAwake = true)
        : AbsDisplayAdjuster(playOnAwake), _contentAreaType(contentAreaType) {}

    void ExcecuteAdjust() override;

    bool isReady() const { return _isReady; }
    ContentAreaType contentAreaType() const { return _contentAreaType; }
    void contentAreaType(ContentAreaType type) { _contentAreaType = type; }

    static Size currentCanvasSize() { return _currentCanvasSize; }
    static Size screenSizeFactor() { return _screenSizeFactor; }
    static float minCanvasSize();
    static Engine::Rect safeArea();

    static int GetBaseWidth();
    static float BaseToTargetRatio();
    static float GetScreenAspectRatio();

    // Back to the state before any adjustment (tests).
    static void ResetForTests();

protected:
    struct ScreenSize {
        int w;
        int h;
    };
    ScreenSize screenSize();

private:
    void FitContent(Engine::Rect area, bool reset);

    ContentAreaType _contentAreaType = ContentAreaType::SafeArea;
    std::optional<ScreenSize> _screenSize;
    bool _isReady = false;

    static inline Size _currentCanvasSize{};
    static inline Size _screenSizeFactor{};
};

} // namespace Quor::Core
