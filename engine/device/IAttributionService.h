#pragma once
// Engine::Device::IAttributionService: the install-attribution SDK as the app calls it: started
// once with its app token, then session parameters, the push token, the tracking-authorisation
// request and tracked events. The default stand-in (AttributionRecorder) records the calls in
// order, which is all a machine without the SDK can do with them. Main thread only.

#include <memory>
#include <string>
#include <vector>

namespace Engine::Device {

struct AttributionConfig {
    std::string appToken;
    bool production = true;
    bool suppressLogging = true;
};

class IAttributionService {
public:
    virtual ~IAttributionService() = default;

    virtual void Start(const AttributionConfig& config) = 0;
    virtual void AddSessionCallbackParameter(const std::string& key, const std::string& value) = 0;
    virtual void SetDeviceToken(const std::string& token) = 0;
    virtual void RequestTrackingAuthorization() = 0;
    virtual void TrackEvent(const std::string& eventToken) = 0;

    static std::shared_ptr<IAttributionService> Current();
    // Null goes back to a fresh AttributionRecorder.
    static void Install(std::shared_ptr<IAttributionService> service);
};

// Records every call as one line ("start <token>", "param <key>=<value>", "device_token <t>",
// "tracking_authorization", "event <token>"); tests read them back.
class AttributionRecorder final : public IAttributionService {
public:
    void Start(const AttributionConfig& config) override { _calls.push_back("start " + config.appToken); }
    void AddSessionCallbackParameter(const std::string& key, const std::string& value) override {
        _calls.push_back("param " + key + "=" + value);
    }
    void SetDeviceToken(const std::string& token) override { _calls.push_back("device_token " + token); }
    void RequestTrackingAuthorization() override { _calls.push_back("tracking_authorization"); }
    void TrackEvent(const std::string& eventToken) override { _calls.push_back("event " + eventToken); }

    const std::vector<std::string>& calls() const { return _calls; }

private:
    std::vector<std::string> _calls;
};

} // namespace Engine::Device
