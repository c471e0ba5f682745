/*
 * Builds and parses the pieces of an OAuth 1.0a request signature. Signer::Sign collects the
 * protocol pairs and adds the form fields for signing; SignatureBaseString merges in the URL query
 * and flattens everything into one string, and Signature keys an HMAC-SHA1 over it. Signer::Header
 * passes the result to AuthorizationHeader, and ParseAuthorizationHeader is the way back from
 * header text to pairs. Both ends must encode and sort byte for byte alike, since a single
 * differing character gives a different signature. Malformed input to the parsers comes back as
 * nullopt, while Sign and HmacSha1 report failure by throwing.
 */
#include "engine/io/OAuth1.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

#include "engine/io/Base64.h"
#include "engine/io/Crypto.h"

namespace Engine::Io::OAuth1 {

namespace {

// Spelled out as ASCII ranges rather than isalnum, whose answer depends on the locale and could
// change the signature.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Returns -1 for a character that is not a hexadecimal digit; UrlDecode relies on that sign to
// detect a bad escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 0x7F may be.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string RandomNonce() {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    // Each of the 16 random bytes gives two digits, high half first, hence 32 characters that
    // percent-encoding leaves unchanged.
    for (std::uint8_t byte : Crypto::RandomBytes(16)) {
        out += digits[byte >> 4];
        out += digits[byte & 0x0f];
    }
    return out;
}

std::int64_t SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

// Works on bytes, not characters, so a multi-byte UTF-8 character becomes several escapes: "é"
// gives "%C3%A9". The digits must be upper-case, because the encoded text is itself signed.
std::string UrlEncode(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0x0f];
        }
    }
    return out;
}

std::optional<std::string> UrlDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            // Both digits must lie inside the text: "%4" has size 2 and fails at i = 0, while
            // "%41" has size 3 and decodes to 4 * 16 + 1 = 65, "A".
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (text[i] == '+' && plusIsSpace) {
            out += ' ';
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splits before decoding, so an escaped "%26" or "%3D" ends up inside a name or value instead of
// acting as a separator. "a=1&&b" gives (a, 1) and (b, empty). One bad escape rejects the whole
// text, not just its pair.
std::optional<Parameters> ParseForm(std::string_view text) {
    Parameters pairs;
    while (!text.empty()) {
        const auto amp = text.find('&');
        const std::string_view part = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (part.empty()) continue;
        // Only the first "=" separates; later ones belong to the value, so "a=b=c" is the name "a"
        // with the value "b=c".
        const auto eq = part.find('=');
        auto name = UrlDecode(part.substr(0, eq));
        auto value = UrlDecode(eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1));
        if (!name || !value) return std::nullopt;
        pairs.emplace_back(std::move(*name), std::move(*value));
    }
    return pairs;
}

std::vector<std::uint8_t> HmacSha1(std::string_view key, std::string_view data) {
    // Sized for the largest digest the library can produce, then cut down to the length HMAC
    // reports.
    std::vector<std::uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (!HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
              data.size(), out.data(), &length))
        throw Crypto::CryptoError("HMAC-SHA1 failed");
    out.resize(length);
    return out;
}

std::string BaseStringUri(std::string_view url) {
    // find gives npos, the largest value, for a missing mark, so min picks whichever mark comes
    // first, or the whole text when there is neither.
    url = url.substr(0, std::min(url.find('?'), url.find('#')));
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return std::string(url);
    const std::string scheme = Lower(url.substr(0, schemeEnd));
    std::string_view rest = url.substr(schemeEnd + 3);
    const auto pathStart = rest.find('/');
    std::string_view authority = rest.substr(0, pathStart);
    const std::string_view path = pathStart == std::string_view::npos ? std::string_view("/") : rest.substr(pathStart);
    // User information before the last "@" is not part of the signed host.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    // A port follows the last ":" unless that ":" sits inside an IPv6 literal.
    std::string host = Lower(authority);
    const auto colon = host.rfind(':');
    // In "[::1]" the last colon has a "]" after it and is therefore no port separator; in
    // "[::1]:443" it has none, and 443 is dropped for https. A bare trailing colon is dropped as
    // well.
    if (colon != std::string::npos && host.find(']', colon) == std::string::npos) {
        const std::string port = host.substr(colon + 1);
        if ((scheme == "http" && port == "80") || (scheme == "https" && port == "443") || port.empty())
            host.resize(colon);
    }
    return scheme + "://" + host + std::string(path);
}

std::string NormalizeParameters(const Parameters& parameters) {
    std::vector<std::pair<std::string, std::string>> encoded;
    encoded.reserve(parameters.size());
    for (const auto& [name, value] : parameters) encoded.emplace_back(UrlEncode(name), UrlEncode(value));
    // Sorting has to follow encoding, because encoding can change the order: "{" sorts after "a",
    // but "%7B" sorts before it. Equal names are ordered by value as text, so a=10 comes before
    // a=2.
    std::sort(encoded.begin(), encoded.end());
    std::string out;
    for (const auto& [name, value] : encoded) {
        if (!out.empty()) out += '&';
        out += name;
        out += '=';
        out += value;
    }
    return out;
}

// The pairs are encoded twice, once in NormalizeParameters and once here: a space in a value
// becomes "%20" and then "%2520". This keeps the two "&" separators unambiguous.
std::optional<std::string> SignatureBaseString(std::string_view method, std::string_view url,
                                               const Parameters& parameters) {
    Parameters all = parameters;
    if (const auto question = url.find('?'); question != std::string_view::npos) {
        auto query = url.substr(question + 1);
        query = query.substr(0, query.find('#'));
        // The query is decoded first so that it goes through the same encoding as the other pairs;
        // "+" and "%20" in the URL therefore sign alike.
        auto pairs = ParseForm(query);
        if (!pairs) return std::nullopt;
        all.insert(all.end(), pairs->begin(), pairs->end());
    }
    std::string upper(method);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return UrlEncode(upper) + "&" + UrlEncode(BaseStringUri(url)) + "&" + UrlEncode(NormalizeParameters(all));
}

std::string Signature(std::string_view baseString, std::string_view consumerSecret, std::string_view tokenSecret) {
    // The "&" stays even when the token secret is empty, as in the request-token step. Encoding
    // the secrets keeps an "&" within one from being mistaken for the separator.
    const std::string key = UrlEncode(consumerSecret) + "&" + UrlEncode(tokenSecret);
    return Base64Encode(HmacSha1(key, baseString));
}

std::string AuthorizationHeader(const Parameters& protocol, std::string_view realm) {
    std::string out = "OAuth ";
    bool first = true;
    auto append = [&](std::string_view name, std::string_view value) {
        if (!first) out += ',';
        first = false;
        out += name;
        out += "=\"";
        out += value;
        out += '"';
    };
    if (!realm.empty()) append("realm", realm);
    for (const auto& [name, value] : protocol) append(UrlEncode(name), UrlEncode(value));
    return out;
}

std::optional<Parameters> ParseAuthorizationHeader(std::string_view header) {
    header = Trim(header);
    // The scheme name is matched in any case and must be followed by a blank. As the header has
    // been trimmed, a blank there means more text follows, so a successful parse holds at least
    // one pair.
    if (header.size() < 6 || Lower(header.substr(0, 5)) != "oauth" || (header[5] != ' ' && header[5] != '\t'))
        return std::nullopt;
    std::string_view rest = Trim(header.substr(6));
    Parameters pairs;
    while (!rest.empty()) {
        const auto eq = rest.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        const std::string_view name = Trim(rest.substr(0, eq));
        rest = Trim(rest.substr(eq + 1));
        if (name.empty() || rest.empty() || rest.front() != '"') return std::nullopt;
        // The first quote ends the value; a quote within an encoded value arrives as "%22" and
        // does not interfere.
        const auto close = rest.find('"', 1);
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view quoted = rest.substr(1, close - 1);
        // The realm is a quoted string of its own; every other value is percent-encoded.
        auto value = name == "realm" ? std::optional<std::string>(quoted) : UrlDecode(quoted, false);
        auto decodedName = UrlDecode(name, false);
        if (!decodedName || !value) return std::nullopt;
        pairs.emplace_back(std::move(*decodedName), std::move(*value));
        rest = Trim(rest.substr(close + 1));
        if (rest.empty()) break;
        if (rest.front() != ',') return std::nullopt;
        // A comma with nothing after it ends the loop normally, so a trailing comma is accepted.
        rest = Trim(rest.substr(1));
    }
    return pairs;
}

// An empty std::function throws when called, so each missing argument is replaced by its default
// here and the other methods can call both members without a test.
Signer::Signer(Clock clock, Nonce nonce)
    : _clock(clock ? std::move(clock) : Clock(SystemSeconds)), _nonce(nonce ? std::move(nonce) : Nonce(RandomNonce)) {}

// Each call draws a new nonce and timestamp, so two calls for the same request normally give
// different signatures; send the pairs from one call together. The form fields are signed but not
// returned, so the caller must send them in the body unchanged.
Parameters Signer::Sign(std::string_view method, std::string_view url, const Credentials& credentials,
                        const Parameters& formFields, const Parameters& extraProtocol) const {
    Parameters protocol{{"oauth_consumer_key", credentials.consumerKey},
                        {"oauth_nonce", _nonce()},
                        {"oauth_signature_method", "HMAC-SHA1"},
                        {"oauth_timestamp", std::to_string(_clock())},
                        {"oauth_version", "1.0"}};
    if (!credentials.token.empty()) protocol.emplace_back("oauth_token", credentials.token);
    protocol.insert(protocol.end(), extraProtocol.begin(), extraProtocol.end());
    // Stable, so pairs in extraProtocol that share a name keep the caller's order.
    std::stable_sort(protocol.begin(), protocol.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    Parameters signedPairs = protocol;
    signedPairs.insert(signedPairs.end(), formFields.begin(), formFields.end());
    auto base = SignatureBaseString(method, url, signedPairs);
    if (!base) throw std::invalid_argument("the query of the URL has a bad escape");
    // Added after the base string is built, because the signature cannot cover itself.
    protocol.emplace_back("oauth_signature", Signature(*base, credentials.consumerSecret, credentials.tokenSecret));
    return protocol;
}

std::string Signer::Header(std::string_view method, std::string_view url, const Credentials& credentials,
                           const Parameters& formFields, const Parameters& extraProtocol,
                           std::string_view realm) const {
    return AuthorizationHeader(Sign(method, url, credentials, formFields, extraProtocol), realm);
}

} // namespace Engine::Io::OAuth1
