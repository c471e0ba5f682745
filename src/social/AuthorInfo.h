#pragma once
// The linked Twitter account, kept enciphered in QuorPreferences::twitterAuthorInfo<AuthorInfo>().
// An empty twitterID means no account is linked.

#include <string>

#include <nlohmann/json.hpp>

namespace Quor {

struct AuthorInfo {
    std::string twitterUserID;
    std::string twitterID;
    std::string accessToken;
    std::string accessTokenSecret;

    bool operator==(const AuthorInfo&) const = default;
};

// Members by name; a member missing from an older record reads as "".
inline void to_json(nlohmann::json& json, const AuthorInfo& info) {
    json = {{"twitterUserID", info.twitterUserID},
            {"twitterID", info.twitterID},
            {"accessToken", info.accessToken},
            {"accessTokenSecret", info.accessTokenSecret}};
}

inline void from_json(const nlohmann::json& json, AuthorInfo& info) {
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "AuthorInfo must be a JSON object", &json);
    info.twitterUserID = json.value("twitterUserID", "");
    info.twitterID = json.value("twitterID", "");
    info.accessToken = json.value("accessToken", "");
    info.accessTokenSecret = json.value("accessTokenSecret", "");
}

} // namespace Quor
