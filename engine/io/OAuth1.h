#pragma once
// OAuth 1.0a signing with HMAC-SHA1 (RFC 5849): the percent-encoding of its section 3.6, the
// signature base string of section 3.4.1, the key enc(consumer secret) "&" enc(token secret), and
// the "OAuth" Authorization header. The app's Twitter client signs through it and quor-server's
// Twitter stand-in checks through it, so both read the protocol the same way. Nothing here keeps
// or logs a secret.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Io::OAuth1 {

// Name/value pairs in the order given; duplicates allowed, as the protocol allows them.
using Parameters = std::vector<std::pair<std::string, std::string>>;

// Every byte but ASCII letters, digits, "-", ".", "_" and "~" as "%XX" with upper-case digits.
std::string UrlEncode(std::string_view text);
// Form decoding: "%XX" is the byte XX and, when `plusIsSpace`, "+" a space; nullopt for a "%"
// without two hexadecimal digits after it.
std::optional<std::string> UrlDecode(std::string_view text, bool plusIsSpace = true);
// "a=1&b=2" as decoded pairs (a part without "=" is a name with an empty value, empty parts are
// skipped); nullopt for a bad escape.
std::optional<Parameters> ParseForm(std::string_view text);

// The 20 bytes of HMAC-SHA1 of `data` under `key`.
std::vector<std::uint8_t> HmacSha1(std::string_view key, std::string_view data);

// Section 3.4.1.2: scheme and host lower-cased, the default port of the scheme dropped, the path
// kept ("/" when empty), query and fragment dropped.
std::string BaseStringUri(std::string_view url);
// Section 3.4.1.3.2: names and values encoded, sorted by name then value, "name=value" joined by "&".
std::string NormalizeParameters(const Parameters& parameters);
// Section 3.4.1.1: the upper-case method, "&", enc(base string URI), "&", enc(normalised pairs),
// where the pairs are `parameters` (protocol pairs without oauth_signature and realm, and the
// fields of a form-encoded body) together with the query of `url`. nullopt for a bad escape in the
// query.
std::optional<std::string> SignatureBaseString(std::string_view method, std::string_view url,
                                               const Parameters& parameters);
// Base64 of HMAC-SHA1 of the base string under enc(consumer secret) "&" enc(token secret).
std::string Signature(std::string_view baseString, std::string_view consumerSecret, std::string_view tokenSecret);

// "OAuth " then realm="..." when `realm` is not empty, then each pair as name="enc(value)" in the
// order given, joined by "," without spaces.
std::string AuthorizationHeader(const Parameters& protocol, std::string_view realm = {});
// The decoded pairs of an "OAuth" Authorization header (realm included, in header order); nullopt
// when the header is not one or is malformed.
std::optional<Parameters> ParseAuthorizationHeader(std::string_view header);

struct Credentials {
    std::string consumerKey;
    std::string consumerSecret;
    std::string token; // empty for the request-token step
    std::string tokenSecret;
};

class Signer {
public:
    using Clock = std::function<std::int64_t()>; // unix seconds
    using Nonce = std::function<std::string()>;

    // Empty arguments: the system clock, and 32 random lower-case hexadecimal digits per request.
    explicit Signer(Clock clock = {}, Nonce nonce = {});

    // The protocol pairs of one request, sorted by name, oauth_signature last: oauth_consumer_key,
    // oauth_nonce, oauth_signature_method "HMAC-SHA1", oauth_timestamp, oauth_token (when there is
    // one), oauth_version "1.0" and `extraProtocol` (oauth_verifier, oauth_callback). The signature
    // covers them, the query of `url` and `formFields` (the body of a form-encoded request; a
    // multipart body is not signed).
    Parameters Sign(std::string_view method, std::string_view url, const Credentials& credentials,
                    const Parameters& formFields = {}, const Parameters& extraProtocol = {}) const;
    // What the clock and the nonce give now.
    std::int64_t Timestamp() const { return _clock(); }
    std::string NewNonce() const { return _nonce(); }

    // AuthorizationHeader of Sign; `realm` goes first when not empty.
    std::string Header(std::string_view method, std::string_view url, const Credentials& credentials,
                       const Parameters& formFields = {}, const Parameters& extraProtocol = {},
                       std::string_view realm = {}) const;

private:
    Clock _clock;
    Nonce _nonce;
};

} // namespace Engine::Io::OAuth1
