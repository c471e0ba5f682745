#pragma once
// Engine::Device::IVibration: the phone's vibration motor: whether the device has one, and one
// short vibration. The desktop has none. The stand-in (VibrationRecorder, the default, also what
// headless runs use) has one and counts the vibrations it was asked for. Main thread only.

#include <memory>

namespace Engine::Device {

class IVibration {
public:
    virtual ~IVibration() = default;

    virtual bool IsSupported() const = 0;
    virtual void Vibrate() = 0;

    static std::shared_ptr<IVibration> Current();
    // Null goes back to a fresh recorder.
    static void Install(std::shared_ptr<IVibration> vibration);
};

// The desktop window: no motor.
class NoVibration final : public IVibration {
public:
    bool IsSupported() const override { return false; }
    void Vibrate() override {}
};

// The stand-in: supported unless a test says otherwise; counts the vibrations.
class VibrationRecorder final : public IVibration {
public:
    bool IsSupported() const override { return supported; }
    void Vibrate() override { ++_vibrations; }

    bool supported = true;
    int vibrations() const { return _vibrations; }

private:
    int _vibrations = 0;
};

} // namespace Engine::Device
