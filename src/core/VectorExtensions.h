#pragma once
// Small 2D/3D vector shorthands.

#include <cmath>
#include <optional>
#include <utility>

#include "engine/scene/Math.h"

struct VectorExtensions {
    VectorExtensions() = delete;

    static Engine::Vector3 Set(Engine::Vector3 val, std::optional<float> x = {}, std::optional<float> y = {},
                               std::optional<float> z = {}) {
        return {x.value_or(val.x), y.value_or(val.y), z.value_or(val.z)};
    }
    static Engine::Vector2 Set(Engine::Vector2 val, std::optional<float> x = {}, std::optional<float> y = {}) {
        return {x.value_or(val.x), y.value_or(val.y)};
    }
    static std::pair<float, float> GetTuple(Engine::Vector2 val) { return {val.x, val.y}; }
    static Engine::Vector2 GetVector2(std::pair<float, float> val) { return {val.first, val.second}; }
    static Engine::Vector2 Abs(Engine::Vector2 val) { return {std::fabs(val.x), std::fabs(val.y)}; }
    static Engine::Vector3 Abs(Engine::Vector3 val) { return {std::fabs(val.x), std::fabs(val.y), std::fabs(val.z)}; }
    static float Min(Engine::Vector2 val) { return val.x < val.y ? val.x : val.y; }
    // (min(x, maxX), max(y, minY)).
    static Engine::Vector2 Clamp(Engine::Vector2 targetV, float maxX = 0.7f, float minY = 0.3f) {
        return {targetV.x < maxX ? targetV.x : maxX, targetV.y > minY ? targetV.y : minY};
    }
    static Engine::Vector3 TransitionPosition(Engine::Vector3 pos, Engine::Vector3 parentPos,
                                              Engine::Vector3 parentScale) {
        return {parentPos.x - pos.x * parentScale.x, parentPos.y - pos.y * parentScale.y, parentPos.z};
    }
    static Engine::Vector3 RetransitionPosition(Engine::Vector3 pos, Engine::Vector3 parentPos,
                                                Engine::Vector3 parentScale) {
        return {parentPos.x + pos.x * parentScale.x, parentPos.y + pos.y * parentScale.y, parentPos.z};
    }
};
