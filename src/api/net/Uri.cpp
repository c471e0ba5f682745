/*
 * Splits a URI reference into its parts, combines two such values and joins the parts into text
 * again. The constructor cuts the text from left to right with one moving position; Resolve builds
 * a new value from base and reference, passing merged or taken-over reference paths through
 * RemoveDotSegments. An absent optional part differs from a present but empty one, and both
 * Resolve and ToString rely on that. The escape functions work on plain text, apart from the
 * class.
 */
#include "api/net/Uri.h"

namespace Quor::Net::Http {

namespace {

bool IsSchemeChar(char c, bool first) {
    bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first) return alpha;
    return alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

void AppendPercent(std::string& out, unsigned char c) {
    static const char hex[] = "0123456789ABCDEF";
    out += '%';
    out += hex[c >> 4];
    out += hex[c & 15];
}

} // namespace

Uri::Uri(std::string_view text) {
    std::size_t pos = 0;
    // scheme
    std::size_t colon = text.find(':');
    // "a/b:c" and "1a:b" have no scheme and stay paths, but "host:80" reads as scheme "host" with
    // path "80".
    if (colon != std::string_view::npos && colon > 0) {
        bool ok = true;
        for (std::size_t i = 0; i < colon && ok; ++i) ok = IsSchemeChar(text[i], i == 0);
        std::size_t firstDelim = text.find_first_of("/?#");
        if (ok && (firstDelim == std::string_view::npos || firstDelim > colon)) {
            _scheme = std::string(text.substr(0, colon));
            pos = colon + 1;
        }
    }
    if (text.substr(pos, 2) == "//") {
        std::size_t end = text.find_first_of("/?#", pos + 2);
        if (end == std::string_view::npos) end = text.size();
        _authority = std::string(text.substr(pos + 2, end - pos - 2));
        pos = end;
    }
    std::size_t pathEnd = text.find_first_of("?#", pos);
    if (pathEnd == std::string_view::npos) pathEnd = text.size();
    _path = std::string(text.substr(pos, pathEnd - pos));
    pos = pathEnd;
    if (pos < text.size() && text[pos] == '?') {
        std::size_t end = text.find('#', pos);
        if (end == std::string_view::npos) end = text.size();
        _query = std::string(text.substr(pos + 1, end - pos - 1));
        pos = end;
    }
    if (pos < text.size() && text[pos] == '#') _fragment = std::string(text.substr(pos + 1));
}

std::string Uri::host() const {
    if (!_authority) return {};
    std::string hostPort = *_authority;
    if (auto at = hostPort.rfind('@'); at != std::string::npos) hostPort = hostPort.substr(at + 1);
    // Colons inside an IPv6 literal do not start a port: "[::1]:8080" gives "[::1]", brackets
    // kept.
    if (!hostPort.empty() && hostPort[0] == '[') {
        auto close = hostPort.find(']');
        return hostPort.substr(0, close == std::string::npos ? hostPort.size() : close + 1);
    }
    return hostPort.substr(0, hostPort.find(':'));
}

// Moves segments from in to out, and ".." takes the last one back: for "/a/b/../c", out grows to
// "/a/b", shrinks to "/a" and ends as "/a/c".
std::string RemoveDotSegments(std::string_view input) {
    std::string in(input);
    std::string out;
    while (!in.empty()) {
        if (in.rfind("../", 0) == 0)
            in.erase(0, 3);
        else if (in.rfind("./", 0) == 0)
            in.erase(0, 2);
        else if (in.rfind("/./", 0) == 0)
            in.erase(0, 2);
        else if (in == "/.")
            in = "/";
        else if (in.rfind("/../", 0) == 0 || in == "/..") {
            in = in.size() == 3 ? std::string("/") : in.substr(3);
            // With out already empty there is nothing to take back, so "/../x" gives "/x".
            auto last = out.rfind('/');
            out.erase(last == std::string::npos ? 0 : last);
        } else if (in == "." || in == "..")
            in.clear();
        else {
            // A leading slash moves along with its segment, so the search starts after it; each
            // pass takes at least one character and the loop ends.
            std::size_t next = in.find('/', in[0] == '/' ? 1 : 0);
            if (next == std::string::npos) next = in.size();
            out += in.substr(0, next);
            in.erase(0, next);
        }
    }
    return out;
}

Uri Uri::Resolve(const Uri& r) const {
    Uri t;
    if (r._scheme) {
        t._scheme = r._scheme;
        t._authority = r._authority;
        t._path = RemoveDotSegments(r._path);
        t._query = r._query;
    } else {
        if (r._authority) {
            t._authority = r._authority;
            t._path = RemoveDotSegments(r._path);
            t._query = r._query;
        } else {
            if (r._path.empty()) {
                t._path = _path;
                // A bare "?" is a present, empty query and replaces the base's.
                t._query = r._query ? r._query : _query;
            } else {
                if (r._path[0] == '/')
                    t._path = RemoveDotSegments(r._path);
                else {
                    std::string merged;
                    if (_authority && _path.empty())
                        merged = "/" + r._path;
                    else {
                        // The base's last segment gives way: "/a/b" with "c" becomes "/a/c".
                        auto last = _path.rfind('/');
                        merged = (last == std::string::npos ? std::string() : _path.substr(0, last + 1)) + r._path;
                    }
                    t._path = RemoveDotSegments(merged);
                }
                t._query = r._query;
            }
            t._authority = _authority;
        }
        t._scheme = _scheme;
    }
    // The base's fragment is never inherited.
    t._fragment = r._fragment;
    return t;
}

std::string Uri::ToString() const {
    std::string out;
    if (_scheme) out += *_scheme + ":";
    if (_authority) out += "//" + *_authority;
    out += _path;
    if (_query) out += "?" + *_query;
    if (_fragment) out += "#" + *_fragment;
    return out;
}

std::string EscapeUriString(std::string_view text) {
    static const std::string_view unsafe = "\"%<>\\^`{|}";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up are negative; the cast keeps the range test and
        // the hex index right.
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7F || unsafe.find(ch) != std::string_view::npos)
            AppendPercent(out, c);
        else
            out += ch;
    }
    return out;
}

std::string EscapePathSegment(std::string_view segment) {
    // ".." becomes "%2E%2E", while "a.b" keeps its dot.
    bool onlyDots = !segment.empty() && segment.find_first_not_of('.') == std::string_view::npos;
    std::string out;
    for (char ch : segment) {
        auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c) && !(onlyDots && ch == '.'))
            out += ch;
        else
            AppendPercent(out, c);
    }
    return out;
}

} // namespace Quor::Net::Http
