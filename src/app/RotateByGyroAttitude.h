#pragma once
// RotateByGyroAttitude: turns its object against the device's rotation since its first frame,
// scaled by rotateFactor. Each angle's change is taken the short way round, so a device turning
// across 0°/360° moves the object by the small step, not by a whole turn.

#include "core/BaseScriptUpdate.h"
#include "engine/scene/Math.h"

namespace Quor {

class RotateByGyroAttitude : public BaseScriptUpdate {
public:
    // Template setting.
    float rotateFactor = 1;

    void GroupUpdate() override;

    // a - b in degrees, wrapped into (-180, 180].
    static float AngleDifference(float a, float b);

private:
    bool _started = false;
    Engine::Vector3 _startEulerAngles{};
    Engine::Vector3 _startGyroAttitudeToEuler{};
};

} // namespace Quor
