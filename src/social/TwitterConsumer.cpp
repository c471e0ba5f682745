/*
 * Deciphers the two consumer settings with one shared passphrase setting; nothing is kept here, so
 * a changed setting takes effect on the next call.
 */
#include "social/TwitterConsumer.h"

#include "core/EncryptUtil.h"
#include "core/Settings.h"

namespace Quor {

namespace {

std::string Decipher(const char* setting) {
    return EncryptUtil::DecryptString(Core::Settings::Get(setting), Core::Settings::Get("twitter_passphrase"));
}

} // namespace

std::string TwitterConsumer::Key() { return Decipher("twitter_api_key_enciphered"); }

std::string TwitterConsumer::Secret() { return Decipher("twitter_api_secret_enciphered"); }

} // namespace Quor
