#pragma once
// DeviceLocationManager: the location permission, one position fix and the position published
// for the nearby search. A published position lives on the server from a successful PUT until
// the DELETE of the hub's back (or the tutorial's recheck). Main thread only.

#include "api/records/ExchangeRecords.h"
#include "core/SceneSingleton.h"
#include "engine/device/ILocationService.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class DeviceLocationManager : public Quor::Core::SceneSingleton<DeviceLocationManager> {
public:
    static constexpr std::string_view FullName = "DeviceLocationManager";
    static constexpr double PollInterval = 0.1;
    // Counted in single precision, 0.1 a poll: reached at the 150th poll.
    static constexpr float FixLimit = 15.0f;
    static constexpr float DesiredAccuracy = 0.1f;
    static constexpr float UpdateDistance = 0.1f;

    // The answer at once when granted; else asks and, once the focus came back or 0.5 s of
    // running time passed, reports whether it is granted.
    void CheckLocationPermission(std::function<void(bool)> onComplete);
    // One fix of the location service, or none (switched off, failed, or nothing within 15 s).
    void GetLocation(std::function<void(std::optional<Engine::Device::LocationData>)> onComplete);
    // Remembers the position and PUTs it; onComplete on success only (a failure forgets it).
    void PutLocationData(double latitude, double longitude, double accuracy, std::function<void()> onComplete);
    // Stops a running fix; DELETEs a remembered position and calls back once that succeeded (at
    // once when none is remembered; never after a failure). A PUT still under way answers first, so
    // that the server never registers the position again after the DELETE.
    void DeleteLocationData(std::function<void()> onComplete);
    void OnApplicationFocus(bool hasFocus);

    const std::shared_ptr<Quor::Model::Data::GpsInfoData>& gpsInfoData() const { return _gpsInfoData; }
    bool isGettingLocation() const { return _coGetLocation.isRunning(); }

protected:
    void OnCreate() override;

private:
    Engine::Routine CoAndroidCheckLocation(std::function<void(bool)> onComplete);
    Engine::Routine CoGetLocation(std::function<void(std::optional<Engine::Device::LocationData>)> onComplete);
    Engine::Routine CoOnApplicationFocus(bool hasFocus);

    bool _openPermissionDialog = false;
    std::shared_ptr<Quor::Model::Data::GpsInfoData> _gpsInfoData;
    Engine::RoutineHandle _coGetLocation;
    Engine::Subscription _focusChanged;
    int _putsUnderWay = 0;
    std::function<void()> _deleteAfterPuts; // a DELETE asked for while a PUT was under way
};
