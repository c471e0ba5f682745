/*
 * Polls the device's location service for one fix and keeps the server's copy of the position in
 * step through a PUT and a DELETE. Waiting is done in routines, while the two requests answer
 * through lambdas that hold a handle to the manager and not the manager itself. They share
 * _gpsInfoData, the position last sent, and _putsUnderWay, the number of unanswered PUTs. A delete
 * asked for while that number is above zero is parked in _deleteAfterPuts and started by the last
 * PUT's answer.
 */
#include "exchange/DeviceLocationManager.h"

#include <utility>

#include "api/services/GpsService.h"
#include "api/services/Services.h"
#include "core/AsyncOperationHelper.h"
#include "engine/device/AppFocus.h"
#include "engine/device/IPermissionService.h"
#include "exchange/DeviceCameraManager.h"

using Engine::Device::ILocationService;
using Engine::Device::LocationData;
using Engine::Device::LocationServiceStatus;
using Quor::AsyncOperation;
using Quor::AsyncOperationHelper;
using Quor::Model::Data::GpsInfoData;
using Quor::Services::GpsService;

void DeviceLocationManager::OnCreate() {
    SceneSingleton::OnCreate();
    _focusChanged =
        Engine::Device::AppFocus::changed().Subscribe([this](bool hasFocus) { OnApplicationFocus(hasFocus); });
}

void DeviceLocationManager::CheckLocationPermission(std::function<void(bool)> onComplete) {
    StartTask(CoAndroidCheckLocation(std::move(onComplete)));
}

Engine::Routine DeviceLocationManager::CoAndroidCheckLocation(std::function<void(bool)> onComplete) {
    return DeviceCameraManager::CoRequestPermission(Engine::Device::Permission::FineLocation, _openPermissionDialog,
                                                    std::move(onComplete));
}

void DeviceLocationManager::OnApplicationFocus(bool hasFocus) { StartTask(CoOnApplicationFocus(hasFocus)); }

// The yield comes before the flag is cleared, so code that runs during the focus event itself
// still reads _openPermissionDialog as it was. Losing the focus changes nothing.
Engine::Routine DeviceLocationManager::CoOnApplicationFocus(bool hasFocus) {
    co_yield nullptr;
    if (hasFocus && _openPermissionDialog) _openPermissionDialog = false;
}

void DeviceLocationManager::GetLocation(std::function<void(std::optional<LocationData>)> onComplete) {
    // One request at a time: the stopped routine never reaches its onComplete, so the earlier
    // caller gets no answer.
    if (_coGetLocation) _coGetLocation.Stop();
    _coGetLocation = StartTask(CoGetLocation(std::move(onComplete)));
}

Engine::Routine DeviceLocationManager::CoGetLocation(std::function<void(std::optional<LocationData>)> onComplete) {
    float counter = 0;
    auto service = ILocationService::Current();
    while (true) {
        // Tested again at each poll, so switching the service off during the wait ends the request
        // too.
        if (!service->isEnabledByUser()) {
            onComplete(std::nullopt);
            co_return;
        }
        const LocationServiceStatus status = service->status();
        if (status == LocationServiceStatus::Failed) {
            onComplete(std::nullopt);
            co_return;
        }
        if (status == LocationServiceStatus::Running) {
            const LocationData fix = service->lastData();
            // Emptied before the callback: a GetLocation or DeleteLocationData called from inside
            // it then finds no handle to stop, and this routine lives on to reach service->Stop().
            _coGetLocation = {};
            onComplete(fix);
            co_yield nullptr;
            service->Stop();
            co_return;
        }
        // Start is called in the Stopped state only; in a state between Stopped and Running the
        // loop just waits for the next poll.
        if (status == LocationServiceStatus::Stopped) service->Start(DesiredAccuracy, UpdateDistance);
        co_yield Engine::WaitForSeconds{PollInterval};
        // Adds the nominal interval and not the measured time, so long frames can stretch the real
        // wait beyond FixLimit.
        counter += 0.1f;
        if (counter >= FixLimit) {
            _coGetLocation = {};
            // Given up: the service is not left running for nobody.
            service->Stop();
            onComplete(std::nullopt);
            co_return;
        }
    }
}

void DeviceLocationManager::PutLocationData(double latitude, double longitude, double accuracy,
                                            std::function<void()> onComplete) {
    auto position = std::make_shared<GpsInfoData>();
    position->latitude = latitude;
    position->longitude = longitude;
    position->accuracy = accuracy;
    // Remembered before the server has answered; the pointer also tells the answer below which PUT
    // it belongs to.
    _gpsInfoData = position;
    ++_putsUnderWay;
    Engine::Handle<DeviceLocationManager> self(this);
    AsyncOperationHelper::Select(Quor::Services::Services::Get<GpsService>()->PutGpsMe(position),
                                 [self, position, onComplete = std::move(onComplete)](const auto& put) {
                                     auto* manager = self.get();
                                     // The count drops for successes and failures alike. With two
                                     // PUTs out and a delete parked, the first answer makes it 1
                                     // and goes on below; the second makes it 0 and starts the
                                     // DELETE, even if that PUT failed, and skips its own
                                     // onComplete. The parked callback is taken out first, so it
                                     // is handed on once.
                                     if (manager && --manager->_putsUnderWay == 0 && manager->_deleteAfterPuts) {
                                         // Leaving: the position goes, and nothing waits for the PUT.
                                         manager->DeleteLocationData(std::exchange(manager->_deleteAfterPuts, nullptr));
                                         return AsyncOperation<>::Success();
                                     }
                                     if (!put->success()) {
                                         // Only the record of this PUT is forgotten. If position A
                                         // fails after B was sent, the member already points to B
                                         // and stays.
                                         if (manager && manager->_gpsInfoData == position)
                                             manager->_gpsInfoData.reset();
                                         return AsyncOperation<>::Success();
                                     }
                                     if (onComplete) onComplete();
                                     return AsyncOperation<>::Success();
                                 });
}

void DeviceLocationManager::DeleteLocationData(std::function<void()> onComplete) {
    if (_coGetLocation) {
        _coGetLocation.Stop();
        _coGetLocation = {};
    }
    if (_putsUnderWay > 0) {
        // A further call during the wait replaces the parked callback, so the latest one counts.
        _deleteAfterPuts = std::move(onComplete);
        return;
    }
    if (!_gpsInfoData) {
        if (onComplete) onComplete();
        return;
    }
    Engine::Handle<DeviceLocationManager> self(this);
    AsyncOperationHelper::Select(Quor::Services::Services::Get<GpsService>()->DeleteGpsMe(),
                                 [self, onComplete = std::move(onComplete)](const auto& removed) {
                                     // After a failure the position stays remembered, so a later
                                     // call sends the DELETE again.
                                     if (!removed->success()) return AsyncOperation<>::Success();
                                     if (auto* manager = self.get()) manager->_gpsInfoData.reset();
                                     if (onComplete) onComplete();
                                     return AsyncOperation<>::Success();
                                 });
}
