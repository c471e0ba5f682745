#pragma once
// A keyframe curve (cubic Hermite between keys, constant outside them), as edited in templates.
// As a tween's ease, a fraction f of the duration maps to the curve's value at f times the time
// of its last key.

#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    const std::vector<Keyframe>& keys() const { return _keys; }
    bool empty() const { return _keys.empty(); }
    float Evaluate(float time) const;
    // Value at `fraction` of the curve's length (0 = its start at time 0, 1 = its last key).
    float EvaluateAsEase(float fraction) const;

private:
    std::vector<Keyframe> _keys; // sorted by time
};

} // namespace Engine
