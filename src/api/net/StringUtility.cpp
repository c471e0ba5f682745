/*
 * Thin forwarders: Base64 goes to the engine's encoder, hashing to the core class, and the
 * overload without arguments asks NetConfig for the server URI on each call.
 */
#include "api/net/StringUtility.h"

#include "api/net/NetConfig.h"
#include "core/StringUtility.h"
#include "engine/io/Base64.h"

namespace Quor::Net::Http::Utility {

std::string StringUtility::Base64Encode(std::string_view text) { return Engine::Io::Base64Encode(text); }

std::string StringUtility::GenerateServerUrlHash() { return GenerateServerUrlHash(NetConfig::ServerUri().ToString()); }

std::string StringUtility::GenerateServerUrlHash(std::string_view serverUriText) {
    // The Quor:: prefix is needed: a bare StringUtility here names this class.
    return Quor::StringUtility::GenerateServerUrlHash(serverUriText);
}

} // namespace Quor::Net::Http::Utility
