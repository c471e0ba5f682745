/*
 * Points the process-wide network settings and hooks at a test server, putting the test's choices
 * in first and leaving the rest to the app's own linking.
 */
#include "support/ServerLinks.h"

#include <optional>
#include <vector>

#include "api/net/NetConfig.h"
#include "core/DataHandler.h"
#include "engine/runtime/Clock.h"

namespace QuorTest {

void LinkAppTo(const ServerAddress& server, const AppLinks& app) {
    Quor::Net::Http::NetConfig::settings().caInfoPath = server.caFile.string();
    auto& net = Quor::Net::Http::NetConfig::hooks();
    // Asks for the base address on each call, so a port bound after linking is still picked up.
    net.serverUri = [baseUrl = server.baseUrl] { return Quor::Net::Http::Uri(baseUrl() + "/"); };
    if (app.pins == Pins::Server)
        net.fingerPrints = [thumbprint = server.thumbprint] { return std::vector<std::string>{thumbprint}; };
    // Server and Clear pins are given in clear, so each entry passes through unchanged.
    if (app.pins != Pins::Configured) net.decryptFingerPrint = [](const std::string& entry) { return entry; };
    if (app.accessToken) net.accessToken = [token = app.accessToken] { return std::optional<std::string>(token()); };
    // The captured shared pointer keeps the clock alive as long as the hook.
    if (app.time) net.realtimeSinceStartup = [time = app.time] { return time->Now(); };
    if (!app.dataDir.empty()) Quor::Core::tools::DataHandler::SetDataDir(app.dataDir);
    // What the test leaves to the app, linked as the composition root links it.
    Quor::Net::Http::NetConfig::LinkAppConfiguration();
}

} // namespace QuorTest
