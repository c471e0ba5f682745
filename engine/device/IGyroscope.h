#pragma once
// Engine::Device::IGyroscope: the device's gyroscope as the app reads it: whether the device has
// one, switching it on (with its update interval) and off, and its attitude. The desktop has
// none: NoGyroscope reports no device and the identity. The stand-in for tests (FakeGyroscope)
// has one whose attitude a test sets and which counts how often it was switched on and off.
// Main thread only.

#include "engine/scene/Math.h"

#include <memory>

namespace Engine::Device {

class IGyroscope {
public:
    virtual ~IGyroscope() = default;

    virtual bool supported() const = 0;
    virtual bool enabled() const = 0;
    virtual void enabled(bool on) = 0;
    virtual void updateInterval(float seconds) = 0;
    // The identity while switched off.
    virtual Quaternion attitude() const = 0;

    static std::shared_ptr<IGyroscope> Current();
    // Null goes back to the desktop's (none).
    static void Install(std::shared_ptr<IGyroscope> gyroscope);
};

// The desktop: no gyroscope.
class NoGyroscope final : public IGyroscope {
public:
    bool supported() const override { return false; }
    bool enabled() const override { return false; }
    void enabled(bool) override {}
    void updateInterval(float) override {}
    Quaternion attitude() const override { return Quaternion::identity(); }
};

// The stand-in: a gyroscope whose attitude a test sets.
class FakeGyroscope final : public IGyroscope {
public:
    bool supported() const override { return true; }
    bool enabled() const override { return _enabled; }
    void enabled(bool on) override;
    void updateInterval(float seconds) override { _updateInterval = seconds; }
    Quaternion attitude() const override { return _enabled ? scriptedAttitude : Quaternion::identity(); }

    Quaternion scriptedAttitude = Quaternion::identity();
    int switchedOn() const { return _switchedOn; }
    int switchedOff() const { return _switchedOff; }
    float interval() const { return _updateInterval; }

private:
    bool _enabled = false;
    int _switchedOn = 0;
    int _switchedOff = 0;
    float _updateInterval = 0;
};

} // namespace Engine::Device
