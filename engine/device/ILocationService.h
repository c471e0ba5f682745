#pragma once
// Engine::Device::ILocationService: the device's location service as the app drives it: whether
// the user has it switched on, a start with the desired accuracy and update distance (metres),
// the status, the last fix and a stop. The desktop has none (disabled). The stand-in
// (FakeLocationService) plays a scripted sequence of statuses, one per poll of status(), and
// records every start and stop. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Device {

enum class LocationServiceStatus { Stopped, Initializing, Running, Failed };

struct LocationData {
    double latitude = 0;
    double longitude = 0;
    double horizontalAccuracy = 0;
};

class ILocationService {
public:
    virtual ~ILocationService() = default;

    virtual bool isEnabledByUser() const = 0;
    virtual void Start(float desiredAccuracy, float updateDistance) = 0;
    // Read once per poll; a stand-in steps its script here.
    virtual LocationServiceStatus status() = 0;
    virtual LocationData lastData() const = 0;
    virtual void Stop() = 0;

    static std::shared_ptr<ILocationService> Current();
    // Null goes back to the desktop's (disabled).
    static void Install(std::shared_ptr<ILocationService> service);
};

class NoLocationService final : public ILocationService {
public:
    bool isEnabledByUser() const override { return false; }
    void Start(float, float) override {}
    LocationServiceStatus status() override { return LocationServiceStatus::Stopped; }
    LocationData lastData() const override { return {}; }
    void Stop() override {}
};

class FakeLocationService final : public ILocationService {
public:
    // A fix found after two polls of a started service.
    static std::shared_ptr<FakeLocationService> At(LocationData fix);
    // A service that fails once started.
    static std::shared_ptr<FakeLocationService> Failing();

    bool isEnabledByUser() const override { return enabled; }
    void Start(float desiredAccuracy, float updateDistance) override;
    // Stopped until started; then the script's statuses one per poll, its last one repeated.
    LocationServiceStatus status() override;
    LocationData lastData() const override { return fix; }
    void Stop() override;

    bool enabled = true;
    std::vector<LocationServiceStatus> script{LocationServiceStatus::Initializing, LocationServiceStatus::Running};
    LocationData fix;
    // "start 0.1 0.1" and "stop" in order.
    const std::vector<std::string>& calls() const { return _calls; }
    int polls() const { return _polls; }

private:
    bool _started = false;
    std::size_t _step = 0;
    int _polls = 0;
    std::vector<std::string> _calls;
};

} // namespace Engine::Device
