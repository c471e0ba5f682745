#pragma once
// Engine::Device::HeadlessPushService: the push SDK of a machine without one. Its token is made
// once per install and kept in a file, so a second launch gets the same one; it becomes
// available tokenDelay seconds of real time after Initialize. With Delivery::Never it never
// gives a token (a device whose push service is down). Tags and client tokens are recorded.

#include "engine/device/IPushService.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace Engine::Device {

class HeadlessPushService final : public IPushService {
public:
    enum class Delivery { AfterDelay, Never };
    static constexpr double DefaultTokenDelay = 0.2;

    // tokenFile: where the install's token is kept (empty: in memory only). now: real seconds,
    // by default the current runtime's real time.
    explicit HeadlessPushService(std::filesystem::path tokenFile = {}, Delivery delivery = Delivery::AfterDelay,
                                 double tokenDelay = DefaultTokenDelay, std::function<double()> now = {});

    void Initialize(const PushCredentials& credentials) override;
    bool initialized() const override { return _initializedAt.has_value(); }
    std::string deviceToken() override;
    void SetTag(const std::string& key, const std::string& value) override { _tags[key] = value; }
    void RegisterClientToken(const std::string& token) override;

    const PushCredentials& credentials() const { return _credentials; }
    const std::map<std::string, std::string>& tags() const { return _tags; }
    // The token last given by RegisterClientToken (empty after an unregistration).
    const std::string& clientToken() const { return _clientToken; }

private:
    std::string LoadOrMakeToken();
    double Now() const;

    std::filesystem::path _tokenFile;
    Delivery _delivery;
    double _tokenDelay;
    std::function<double()> _now;
    PushCredentials _credentials;
    std::optional<double> _initializedAt;
    std::string _token;
    std::string _clientToken;
    std::map<std::string, std::string> _tags;
};

} // namespace Engine::Device
