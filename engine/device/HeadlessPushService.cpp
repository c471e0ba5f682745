/*
 * Gives out a 64-digit hex device token once a set delay has passed since initialization.
 * Initialize records the start time, and callers then poll deviceToken(), which returns an empty
 * string until the delay is over. The first poll after that loads the token from its file or makes
 * a new one, and later polls answer from memory.
 */
#include "engine/device/HeadlessPushService.h"

#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/runtime/Runtime.h"

#include <cctype>

namespace Engine::Device {

namespace {
// The length matches 32 random bytes at two hex digits each. A stored token with a trailing
// newline has 65 characters and is rejected.
bool IsTokenText(const std::string& text) {
    if (text.size() != 64) return false;
    for (unsigned char c : text)
        if (!std::isxdigit(c)) return false;
    return true;
}
} // namespace

HeadlessPushService::HeadlessPushService(std::filesystem::path tokenFile, Delivery delivery, double tokenDelay,
                                         std::function<double()> now)
    : _tokenFile(std::move(tokenFile)), _delivery(delivery), _tokenDelay(tokenDelay), _now(std::move(now)) {}

double HeadlessPushService::Now() const {
    if (_now) return _now();
    return Runtime::Current().time().realtimeSinceStartup();
}

void HeadlessPushService::Initialize(const PushCredentials& credentials) {
    _credentials = credentials;
    // Only the first call sets the start time, so initializing again replaces the credentials
    // without restarting the delay.
    if (!_initializedAt) _initializedAt = Now();
}

std::string HeadlessPushService::deviceToken() {
    if (!_initializedAt || _delivery == Delivery::Never) return {};
    if (Now() - *_initializedAt < _tokenDelay) return {};
    if (_token.empty()) _token = LoadOrMakeToken();
    return _token;
}

void HeadlessPushService::RegisterClientToken(const std::string& token) { _clientToken = token; }

// A missing, unreadable or malformed file leads to a new token, which then replaces the file's
// content.
std::string HeadlessPushService::LoadOrMakeToken() {
    if (!_tokenFile.empty()) {
        if (auto stored = Io::ReadFileText(_tokenFile); stored && IsTokenText(*stored)) return *stored;
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string token;
    for (std::uint8_t byte : Io::Crypto::RandomBytes(32)) {
        // High four bits first: the byte 0x3f becomes "3", then "f".
        token += digits[byte >> 4];
        token += digits[byte & 0xF];
    }
    // A token that cannot be kept still serves this launch.
    if (!_tokenFile.empty())
        (void)Io::AtomicWriteFile(_tokenFile, token,
                                  {.mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write});
    return token;
}

} // namespace Engine::Device
