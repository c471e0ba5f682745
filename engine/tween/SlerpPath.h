#pragma once
// The shorter arc from one orientation to another with what does not depend on t worked out
// once: a rotation tween asks for a point of the same arc every frame.

#include <algorithm>
#include <cmath>

#include "engine/scene/Math.h"

namespace Engine {

class SlerpPath {
public:
    SlerpPath() = default;
    SlerpPath(Quaternion a, Quaternion b) : _a(a), _b(b) {
        _dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        if (_dot < 0) {
            _b = {-b.x, -b.y, -b.z, -b.w};
            _dot = -_dot;
        }
        if (_dot > 0.9995f) return;
        _theta = std::acos(std::min(_dot, 1.0f));
        _sinTheta = std::sin(_theta);
    }

    Quaternion At(float t) const {
        const Quaternion& a = _a;
        const Quaternion& b = _b;
        if (_dot > 0.9995f)
            return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                              a.w + (b.w - a.w) * t}
                .normalized();
        const float wa = std::sin((1 - t) * _theta) / _sinTheta, wb = std::sin(t * _theta) / _sinTheta;
        return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
            .normalized();
    }

private:
    Quaternion _a, _b;
    float _dot = 1;
    float _theta = 0;
    float _sinTheta = 0;
};

} // namespace Engine
