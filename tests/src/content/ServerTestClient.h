#pragma once
// The app side of a test against an in-process quor-server: one registered player whose token,
// device credentials and pinned fingerprints the HTTP layer uses.

#include <string>
#include <vector>

#include "ContentTestFixture.h"
#include "server/ServerTestSupport.h"

namespace QuorTest {

class ServerContentFixture : public ContentFixture {
protected:
    ServerContentFixture() {
        using namespace Quor::Net::Http;
        auto& net = NetConfig::hooks();
        net.caInfoPath = server.server().certificates().caFile().string();
        net.serverUri = [this] { return Uri(server.server().baseUrl() + "/"); };
        net.accessToken = [this] { return std::optional<std::string>(player.token); };
        net.fingerPrints = [this] { return fingerPrints; };
        auto& filter = Filters::HttpErrorHandlingFilter::hooks();
        filter.deviceCredentials = [this] {
            return std::optional(Filters::HttpErrorHandlingFilter::DeviceCredentials{player.deviceId, player.secret()});
        };
        filter.setAccessToken = [this](const std::string& token) { player.token = token; };
        filter.setFingerPrints = [this](std::vector<std::string> list) {
            fingerPrints = std::move(list);
            ++fingerPrintRefreshes;
        };
        fingerPrints = server.server().EncryptedFingerprints();
    }

    TestServer server{60};
    Player player{server};
    std::vector<std::string> fingerPrints;
    int fingerPrintRefreshes = 0;
};

} // namespace QuorTest
