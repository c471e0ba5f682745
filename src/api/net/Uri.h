#pragma once
// A URI reference split into its five parts, with relative-reference resolution (RFC 3986 §5.2).

#include <optional>
#include <string>
#include <string_view>

namespace Quor::Net::Http {

class Uri {
public:
    Uri() = default;
    // Splits any reference; never fails (a text that is not a URI ends up as a relative path).
    explicit Uri(std::string_view text);

    bool isAbsolute() const { return _scheme.has_value() && !_scheme->empty(); }
    const std::string& scheme() const { return *_schemeOrEmpty(); }
    std::string host() const; // authority without user info and port
    const std::optional<std::string>& authority() const { return _authority; }
    const std::string& path() const { return _path; }
    const std::optional<std::string>& query() const { return _query; }
    const std::optional<std::string>& fragment() const { return _fragment; }

    // `reference` resolved against this (absolute) base.
    Uri Resolve(const Uri& reference) const;
    std::string ToString() const;

    friend bool operator==(const Uri& a, const Uri& b) { return a.ToString() == b.ToString(); }

private:
    const std::string* _schemeOrEmpty() const {
        static const std::string empty;
        return _scheme ? &*_scheme : &empty;
    }
    std::optional<std::string> _scheme;
    std::optional<std::string> _authority;
    std::string _path;
    std::optional<std::string> _query;
    std::optional<std::string> _fragment;
};

// RFC 3986 §5.2.4.
std::string RemoveDotSegments(std::string_view path);

// The platform's escaping of a whole URI: percent-encodes (upper-case hex, UTF-8) every byte that
// is neither a reserved nor an unreserved URI character nor "#": controls, space, non-ASCII and
// " % < > \ ^ ` { | }. "%" is one of them, so an escape already in the text is escaped again
// (a query value's %2f goes out as %252f); the server decodes that form.
std::string EscapeUriString(std::string_view text);

// One path segment from outside data (an id, a file name): everything but the unreserved
// characters is percent-encoded, and a segment of only dots is encoded too, so the segment can
// never add, remove or climb path levels.
std::string EscapePathSegment(std::string_view segment);

} // namespace Quor::Net::Http
