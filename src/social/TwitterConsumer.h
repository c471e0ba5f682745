#pragma once
// The consumer key and secret of the app's Twitter registration: enciphered settings
// ("twitter_api_key_enciphered", "twitter_api_secret_enciphered" under "twitter_passphrase"),
// deciphered on each read. quor-server's Twitter stand-in reads them the same way. Never log them.

#include <string>

namespace Quor {

class TwitterConsumer {
public:
    TwitterConsumer() = delete;
    static std::string Key();
    static std::string Secret();
};

} // namespace Quor
