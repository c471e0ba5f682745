/*
 * Builds login and logout without EndpointCall, since login needs Basic credentials where the
 * standard steps would set the bearer token. An exception while building therefore reaches the
 * caller directly instead of faulting the operation.
 */
#include "api/services/ConnectionService.h"

#include "api/net/StringUtility.h"
#include "core/ApplicationConfig.h"

namespace Quor::Services {

std::shared_ptr<AsyncOperation<std::shared_ptr<Model::Data::AccessTokenData>>> ConnectionService::GetConnection(
    const std::string& connect) {
    auto request = CreateRequest("/api/v1/connection", "GET");
    SetAccept(*request);
    AddQuery(*request, "connect", connect);
    // With neither value stored, no Authorization header is sent. Otherwise the pair is joined by
    // a colon and encoded: "d1" and "s" give "d1:s", sent as "Basic ZDE6cw==".
    if (ApplicationConfig::hasDeviceId() || ApplicationConfig::hasSecretKey()) {
        std::string credentials = ApplicationConfig::deviceId() + ":" + ApplicationConfig::GetSecretKey();
        request->headers().Set("Authorization",
                               "Basic " + Net::Http::Utility::StringUtility::Base64Encode(credentials));
    }
    SetPinned(*request);
    return GetResponseAsync<Model::Data::AccessTokenData>(request);
}

std::shared_ptr<AsyncOperation<>> ConnectionService::DeleteConnection() {
    auto request = CreateRequest("/api/v1/connection", "DELETE");
    SetAccept(*request);
    SetBearer(*request);
    SetPinned(*request);
    return GetResponseAsync(request);
}

} // namespace Quor::Services
