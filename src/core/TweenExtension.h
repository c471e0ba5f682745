#pragma once
// The three standard UI animations: appear/disappear, size change and uniform scale.

#include "engine/scene/Math.h"
#include "engine/scene/Node.h"

#include <functional>

struct TweenExtension {
    TweenExtension() = delete;

    static constexpr double AnimationTime = 0.2;

    static void SetActiveWithAppearAnimation(Engine::Node& self, bool isActive);
    static void SetSizeDeltaWithAnimation(Engine::Component& val, Engine::Vector2 to, double time = AnimationTime,
                                          std::function<void()> onComplete = {});
    static void ScaleToWithAnimation(Engine::Component& val, float to);
};
