#include "api/net/NetConfig.h"

#include "core/ApplicationConfig.h"
#include "core/ProcessState.h"
#include "core/QuorDateTime.h"
#include "engine/runtime/Runtime.h"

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

} // namespace Quor::Net::Http
