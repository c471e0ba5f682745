/*
 * Chooses which web view the app gets, keeps the shown page and its history for views built on
 * PlatformWebViewBase, and turns HTML into readable text. Shown records a finished page and its
 * text in two parallel lists, and GoBack steps back through them without loading anything. Both
 * raise onShown last, so a handler already sees the new url and text. TextOfHtml is one forward
 * scan that uses LowerName for tags and DecodeEntity for entities.
 */
#include "engine/device/IPlatformWebView.h"

#include "engine/device/CurlWebView.h"
#include "engine/device/UrlOpener.h"
#include "engine/io/Utf8.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace Engine::Device {

namespace {
// Guards the factory slot below; it is held only while the factory is copied or replaced.
std::mutex g_mutex;
IPlatformWebView::Factory& InstalledFactory() {
    static IPlatformWebView::Factory factory;
    return factory;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The size test must come first, as std::equal reads as many characters of text as prefix has.
    // The casts matter because tolower is undefined for negative char values.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}
} // namespace

// "VESSA:done?x=1" gives "done?x=1"; a bare "vessa:" gives an empty string, which is still a
// message, unlike nullopt.
std::optional<std::string> IPlatformWebView::AppSchemeMessage(std::string_view url) {
    constexpr std::string_view scheme = "vessa:";
    if (!StartsWithNoCase(url, scheme)) return std::nullopt;
    return std::string(url.substr(scheme.size()));
}

bool IPlatformWebView::IsLoadable(std::string_view url) { return UrlOpener::IsOpenable(url); }

std::shared_ptr<IPlatformWebView> IPlatformWebView::Create(const WebViewOptions& options) {
    Factory factory;
    {
        std::lock_guard lock(g_mutex);
        // Copied under the lock but called after its release: the mutex is not recursive, so a
        // factory that itself used Create or InstallFactory would otherwise deadlock.
        factory = InstalledFactory();
    }
    if (factory) return factory(options);
    return std::make_shared<CurlWebView>(options);
}

void PlatformWebViewBase::GoBack() {
    if (!CanGoBack()) return;
    // CanGoBack promised at least two entries, so back() is still valid after the pop. The two
    // lists must shrink and grow together.
    _history.pop_back();
    _historyTexts.pop_back();
    _url = _history.back();
    _pageText = _historyTexts.back();
    // Raising the load number makes a running load fail IsCurrentLoad. BeginLoad also marks a load
    // as pending, so the flag has to be cleared after it, not before.
    BeginLoad(); // abandons a load still running
    _loadPending = false;
    onShown.Invoke();
}

void PlatformWebViewBase::Shown(const std::string& url, std::string_view html) {
    _url = url;
    _pageText = TextOfHtml(html);
    _loadPending = false;
    // Showing the newest entry's url again, as a reload does, refreshes its text instead of adding
    // an entry: A, B, B leaves A, B, and one GoBack reaches A.
    if (_history.empty() || _history.back() != url) {
        _history.push_back(url);
        _historyTexts.push_back(_pageText);
    } else {
        _historyTexts.back() = _pageText;
    }
    onShown.Invoke();
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The name ends at the first character that is not a letter or digit: "/DIV" and "div class=x"
// both give "div", while "!DOCTYPE" gives an empty name that matches no list.
std::string LowerName(std::string_view tag) {
    std::size_t i = 0;
    if (i < tag.size() && tag[i] == '/') ++i;
    std::string name;
    for (; i < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[i])) != 0); ++i)
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(tag[i])));
    return name;
}

// The entity at text[at] ('&'); returns the characters it spans, 0 when it is not one we know.
std::size_t DecodeEntity(std::string_view text, std::size_t at, std::string& out) {
    const std::size_t end = text.find(';', at);
    // A semicolon more than ten characters away belongs to later text, so a stray ampersand stays
    // literal. For "&amp;" the distance is 4 and the result 5.
    if (end == std::string_view::npos || end - at > 10) return 0;
    const std::string_view name = text.substr(at + 1, end - at - 1);
    static const std::pair<std::string_view, const char*> named[] = {{"amp", "&"},   {"lt", "<"},   {"gt", ">"},
                                                                     {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
    for (const auto& [n, value] : named)
        if (name == n) {
            out += value;
            return end - at + 1;
        }
    if (name.size() < 2 || name[0] != '#') return 0;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string digits(name.substr(hex ? 2 : 1));
    if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos)
        return 0;
    // The length limit above leaves at most eight decimal or seven hex digits, so stoul cannot
    // overflow here.
    unsigned long cp = std::stoul(digits, nullptr, hex ? 16 : 10);
    // Zero, surrogates and values past the last Unicode code point become U+FFFD, the replacement
    // character.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    Io::AppendUtf8(out, static_cast<char32_t>(cp));
    return end - at + 1;
}

} // namespace

std::string IPlatformWebView::TextOfHtml(std::string_view html) {
    static constexpr std::string_view hidden[] = {"head", "script", "style", "template", "noscript"};
    // Blocks that start on a line of their own, and those set off by a blank line.
    static constexpr std::string_view lines[] = {"li",     "div",    "tr",      "dt",      "dd",  "form",
                                                 "header", "footer", "article", "section", "nav", "main"};
    static constexpr std::string_view paragraphs[] = {"p",  "h1", "h2",    "h3",  "h4", "h5", "h6",
                                                      "ul", "ol", "table", "pre", "hr", "dl", "blockquote"};
    std::string out;
    bool pendingSpace = false;
    // Tops up the trailing newlines to count instead of adding that many: "</p><p>" asks for two
    // twice and still yields one blank line. Nothing is written before the first text.
    auto endLines = [&](std::size_t count) {
        while (!out.empty() && out.back() == ' ') out.pop_back();
        pendingSpace = false;
        if (out.empty()) return;
        std::size_t have = 0;
        while (have < out.size() && out[out.size() - 1 - have] == '\n') ++have;
        for (; have < count; ++have) out += '\n';
    };
    for (std::size_t i = 0; i < html.size();) {
        const char c = html[i];
        if (c == '<') {
            if (html.substr(i, 4) == "<!--") {
                const std::size_t end = html.find("-->", i + 4);
                i = end == std::string_view::npos ? html.size() : end + 3;
                continue;
            }
            const std::size_t end = html.find('>', i + 1);
            // A tag that is never closed ends the scan; the text gathered so far is kept.
            if (end == std::string_view::npos) break;
            const std::string_view tag = html.substr(i + 1, end - i - 1);
            const std::string name = LowerName(tag);
            i = end + 1;
            if (!tag.starts_with("/") && std::find(std::begin(hidden), std::end(hidden), name) != std::end(hidden)) {
                // Skips to the matching end tag.
                std::size_t at = i;
                for (;;) {
                    at = html.find("</", at);
                    if (at == std::string_view::npos) break;
                    // Reads the slash, the name's length and one character more, so a longer name
                    // is not mistaken for a match: inside "head", "</header>" yields "heade" and
                    // the search goes on.
                    if (LowerName(html.substr(at + 1, name.size() + 2)) == name) break;
                    at += 2;
                }
                if (at == std::string_view::npos) break;
                const std::size_t closeEnd = html.find('>', at);
                i = closeEnd == std::string_view::npos ? html.size() : closeEnd + 1;
                continue;
            }
            if (name == "br") {
                endLines(0);
                // Added unconditionally, so two "br" in a row do make a blank line.
                out += '\n';
            } else if (std::find(std::begin(paragraphs), std::end(paragraphs), name) != std::end(paragraphs)) {
                endLines(2);
            } else if (std::find(std::begin(lines), std::end(lines), name) != std::end(lines)) {
                endLines(1);
            }
            continue;
        }
        if (IsBlank(c)) {
            // A blank is only remembered here and written when a visible character follows, so "a
            // \n b" becomes "a b" and no line starts with one.
            pendingSpace = !out.empty() && out.back() != '\n';
            ++i;
            continue;
        }
        if (pendingSpace) out += ' ';
        pendingSpace = false;
        if (c == '&') {
            // An unknown entity returns 0 and falls through, leaving its ampersand in the text as
            // it stands.
            if (const std::size_t used = DecodeEntity(html, i, out)) {
                i += used;
                continue;
            }
        }
        out += c;
        ++i;
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

void IPlatformWebView::InstallFactory(Factory factory) {
    std::lock_guard lock(g_mutex);
    InstalledFactory() = std::move(factory);
}

} // namespace Engine::Device
