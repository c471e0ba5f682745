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
#include "core/Hook.h"

namespace Quor::Net::Http::Filters {

class HttpErrorHandlingFilter : public ChainedHttpFilter, public std::enable_shared_from_this<HttpErrorHandlingFilter> {
public:
    // Request property set on a request re-sent after a fingerprint refresh.
    static constexpr const char* FingerPrintRefreshedKey = "Finger-Print-Refreshed";

    using ConnectionOperation = AsyncOperation<std::shared_ptr<Model::Data::AccessTokenData>>;
    using SystemDataOperation = AsyncOperation<std::shared_ptr<Model::Data::SystemDataData>>;

    // The two requests this filter makes on its own behalf go through the service registry, which
    // sits above this layer: Services.Get<ConnectionService>().GetConnection() (GET
    // "/api/v1/connection" with the device credentials) and
    // Services.Get<SystemService>().PostSystemData(certificate) (POST "/api/v1/system/data").
    // Each has a client and chain of its own. Their answers go into the app configuration.
    struct Hooks {
        Core::Hook<std::shared_ptr<ConnectionOperation>()> getConnection{"HttpErrorHandlingFilter.getConnection"};
        Core::Hook<std::shared_ptr<SystemDataOperation>(std::vector<std::uint8_t> certificate)> postSystemData{
            "HttpErrorHandlingFilter.postSystemData"};
    };
    static Hooks& hooks();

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
