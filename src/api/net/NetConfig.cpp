#include "api/net/NetConfig.h"

#include "core/ApplicationConfig.h"
#include "core/ProcessState.h"
#include "core/QuorDateTime.h"
#include "engine/runtime/Runtime.h"

#include <string_view>

namespace Quor::Net::Http {

NetConfig::Settings& NetConfig::settings() {
    static Settings current;
    [[maybe_unused]] static const bool reset = Core::ProcessState::AddReset([] { current = {}; });
    return current;
}

NetConfig::Hooks& NetConfig::hooks() {
    static Hooks current;
    return current;
}

void NetConfig::LinkAppConfiguration() {
    Hooks& h = hooks();
    const auto fill = [](auto& entry, auto function) {
        if (!entry) entry = std::move(function);
    };
    fill(h.serverUri, [] { return Uri(ApplicationConfig::serverUri()); });
    fill(h.fingerPrints, [] { return ApplicationConfig::fingerPrints(); });
    fill(h.decryptFingerPrint, [](const std::string& entry) { return ApplicationConfig::DecryptFingerPrint(entry); });
    fill(h.accessToken, [] {
        return ApplicationConfig::hasAccessToken() ? std::optional<std::string>(ApplicationConfig::accessToken())
                                                   : std::nullopt;
    });
    fill(h.setStandardTime, [](DateTime utc) { QuorDateTime::SetStandardTime(utc); });
    fill(h.realtimeSinceStartup, [] { return Engine::Runtime::Current().time().realtimeSinceStartup(); });
}

std::string NetConfig::CaInfoFor(const std::string& url) {
    const Settings& h = settings();
    if (h.caInfoPath.empty() || h.caInfoOrigin.empty()) return h.caInfoPath;
    auto lower = [](std::string_view text) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    };
    const std::string origin = lower(h.caInfoOrigin);
    if (url.size() < origin.size() || lower(std::string_view(url).substr(0, origin.size())) != origin) return "";
    // "https://127.0.0.1:84" must not cover "https://127.0.0.1:8443".
    const bool boundary = url.size() == origin.size() || url[origin.size()] == '/' || url[origin.size()] == '?' ||
                          url[origin.size()] == '#';
    return boundary ? h.caInfoPath : "";
}

} // namespace Quor::Net::Http
