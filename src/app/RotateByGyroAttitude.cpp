/*
 * Sets the object's local angles to its starting angles minus the scaled change in device attitude
 * since the first update.
 */
#include "app/RotateByGyroAttitude.h"

#include "app/GyroManager.h"

#include <cmath>

namespace Quor {

float RotateByGyroAttitude::AngleDifference(float a, float b) {
    // fmod keeps the sign and stays within ±360, so one correction is enough: 10 - 350 gives -340,
    // then 20.
    float d = std::fmod(a - b, 360.0f);
    if (d <= -180.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

void RotateByGyroAttitude::GroupUpdate() {
    auto& transform = rectTransform();
    const Engine::Vector3 attitude = GyroManager::rotation().eulerAngles();
    // The first update only records both reference poses and moves nothing.
    if (!_started) {
        _started = true;
        _startEulerAngles = transform.localEulerAngles();
        _startGyroAttitudeToEuler = attitude;
        return;
    }
    const Engine::Vector3 e{AngleDifference(attitude.x, _startGyroAttitudeToEuler.x) * rotateFactor,
                            AngleDifference(attitude.y, _startGyroAttitudeToEuler.y) * rotateFactor,
                            AngleDifference(attitude.z, _startGyroAttitudeToEuler.z) * rotateFactor};
    transform.localEulerAngles(_startEulerAngles - e);
}

} // namespace Quor
