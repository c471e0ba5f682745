#pragma once
// The app's Twitter client. The consumer key and secret are enciphered settings
// ("twitter_api_key_enciphered", "twitter_api_secret_enciphered" under "twitter_passphrase"),
// deciphered on each read; never log them.

#include <string>

namespace Quor {

class TwitterAuth {
public:
    static std::string API_KEY();
    static std::string API_SECRET();
};

} // namespace Quor
