#pragma once
// The app side of a test against an in-process quor-server: one registered player whose device
// credentials, token and pinned fingerprints are the app configuration's, as after the app's own
// registration, and the error filter's login and fingerprint refresh linked to the service
// registry as the composition root links them.

#include <string>
#include <vector>

#include "ContentTestFixture.h"
#include "api/services/ConnectionService.h"
#include "api/services/Services.h"
#include "api/services/SystemService.h"
#include "core/ApplicationConfig.h"
#include "server/ServerTestSupport.h"
#include "support/ServerLinks.h"

namespace QuorTest {

class ServerContentFixture : public ContentFixture {
protected:
    ServerContentFixture() {
        LinkAppTo(AddressOf(server), {.pins = Pins::Configured});
        Quor::ApplicationConfig::SetDeviceId(player.deviceId);
        Quor::ApplicationConfig::SetAccessToken(player.token);
        Quor::ApplicationConfig::SetFingerPrints(server.server().EncryptedFingerprints());
        auto& filter = Quor::Net::Http::Filters::HttpErrorHandlingFilter::hooks();
        filter.getConnection = [this] {
            ++logins;
            return Quor::Services::Services::Get<Quor::Services::ConnectionService>()->GetConnection();
        };
        filter.postSystemData = [this](std::vector<std::uint8_t> certificate) {
            ++fingerPrintRefreshes;
            return Quor::Services::Services::Get<Quor::Services::SystemService>()->PostSystemData(
                std::move(certificate));
        };
    }

    TestServer server{60};
    // Registered with this install's own device secret, as the app registers.
    Player player{server, Quor::ApplicationConfig::GetSecretKey()};
    int logins = 0;
    int fingerPrintRefreshes = 0;
};

} // namespace QuorTest
