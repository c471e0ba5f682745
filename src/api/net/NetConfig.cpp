#include "api/net/NetConfig.h"

#include "core/ApplicationConfig.h"
#include "core/ProcessState.h"
#include "core/QuorDateTime.h"
#include "engine/runtime/Runtime.h"

#include <string_view>

namespace Quor::Net::Http {

namespace {

NetConfig::Hooks Defaults() {
    NetConfig::Hooks h;
    h.serverUri = [] { return Uri(ApplicationConfig::serverUri()); };
    h.fingerPrints = [] { return ApplicationConfig::fingerPrints(); };
    h.decryptFingerPrint = [](const std::string& entry) { return ApplicationConfig::DecryptFingerPrint(entry); };
    h.accessToken = [] {
        return ApplicationConfig::hasAccessToken() ? std::optional<std::string>(ApplicationConfig::accessToken())
                                                   : std::nullopt;
    };
    h.setStandardTime = [](DateTime utc) { QuorDateTime::SetStandardTime(utc); };
    h.realtimeSinceStartup = [] { return Engine::Runtime::Current().time().realtimeSinceStartup(); };
    return h;
}

} // namespace

NetConfig::Hooks& NetConfig::hooks() {
    static Hooks current = Defaults();
    [[maybe_unused]] static const bool reset = Core::ProcessState::AddReset([] { current = Defaults(); });
    return current;
}

std::string NetConfig::CaInfoFor(const std::string& url) {
    const Hooks& h = hooks();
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
