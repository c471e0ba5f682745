#pragma once
// The third filter of every client's chain (below the JSON and date filters, above the retry
// filter): an answer outside 2xx becomes a fault, every failure is handed once to the central
// error mapping before the caller sees it, an expired access token is renewed by logging in
// again once and the request re-sent, and a pinning rejection renews the fingerprints once and
// re-sends. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/net/ChainedHttpFilter.h"
#include "api/records/AccountRecords.h"

namespace Quor::Net::Http::Filters {

class HttpErrorHandlingFilter : public ChainedHttpFilter, public std::enable_shared_from_this<HttpErrorHandlingFilter> {
public:
    // Request property set on a request re-sent after a fingerprint refresh.
    static constexpr const char* FingerPrintRefreshedKey = "Finger-Print-Refreshed";

    using ConnectionOperation = AsyncOperation<std::shared_ptr<Model::Data::AccessTokenData>>;
    using SystemDataOperation = AsyncOperation<std::shared_ptr<Model::Data::SystemDataData>>;

    // The two requests this filter makes on its own behalf, each on a client (and chain) of its
    // own, and where their answers go. The defaults send GET "/api/v1/connection" with the
    // device credentials and POST "/api/v1/system/data" with the rejected certificate, and store
    // into the app configuration.
    struct DeviceCredentials {
        std::string deviceId;
        std::string secretKey;
    };
    struct Hooks {
        // The stored device credentials for the default login; none sends no authorisation.
        std::function<std::optional<DeviceCredentials>()> deviceCredentials;
        std::function<std::shared_ptr<ConnectionOperation>()> getConnection;
        std::function<std::shared_ptr<SystemDataOperation>(std::vector<std::uint8_t> certificate)> postSystemData;
        std::function<void(const std::string& accessToken)> setAccessToken;
        std::function<void(std::vector<std::string> fingerPrints)> setFingerPrints;
    };
    static Hooks& hooks();
    static void ResetHooks();

    using ChainedHttpFilter::ChainedHttpFilter;

    std::shared_ptr<ResponseOperation> SendRequestAsync(std::shared_ptr<HttpRequestMessage> request,
                                                        CancellationToken cancellationToken) override;

    // True while this filter logs in again on behalf of one of its requests.
    bool isTryingConnect() const { return _isTryingConnect; }

private:
    static Engine::Routine CoSend(std::shared_ptr<HttpErrorHandlingFilter> self,
                                  std::shared_ptr<HttpRequestMessage> request, CancellationToken cancellationToken);
    static Engine::Routine TryToConnect(std::shared_ptr<HttpErrorHandlingFilter> self,
                                        std::shared_ptr<HttpRequestMessage> request,
                                        CancellationToken cancellationToken);
    static Engine::Routine FingerPrintCheckFailed(std::shared_ptr<HttpErrorHandlingFilter> self,
                                                  std::shared_ptr<HttpRequestMessage> request,
                                                  std::vector<std::uint8_t> certificate,
                                                  CancellationToken cancellationToken);

    bool _isTryingConnect = false;
};

} // namespace Quor::Net::Http::Filters
