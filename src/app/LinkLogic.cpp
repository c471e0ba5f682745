/*
 * Turns a link text into navigation in stages. OpenLink(text) sends web addresses to a browser
 * prompt and reduces other URIs to "host?query"; OpenSceneLink cuts that, or a bare link, into a
 * name and a parameter; the two-argument OpenLink looks the name up in ScreenTable and opens a
 * popup or page. A true result means a prompt or screen was requested, not that the user went
 * through with it.
 */
#include "app/LinkLogic.h"

// g++ 12 reports the std::function inside std::regex's compiled states as maybe uninitialised
// (a known false positive at -O1 with sanitizers).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "api/net/Uri.h"
#include "app/HomeScene.h"
#include "app/ScreenLinks.h"
#include "app/SettingScene.h"
#include "core/TextDefines.h"
#include "engine/device/UrlOpener.h"
#include "engine/io/OAuth1.h"
#include "ui/MessagePopup.h"
#include "ui/PageScene.h"
#include "ui/QuorSceneManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <regex>

namespace Quor {

namespace {

using Screen = ScreenLinks::Screen;

const std::regex& SchemeRegex() {
    static const std::regex regex("^.+:.+$");
    return regex;
}
const std::regex& LinkRegexIntParam() {
    // The first group is greedy, so the split falls at the last "?": "a?b?12" gives "a?b" and
    // "12".
    static const std::regex regex("^(.+)\\?([0-9]+)$");
    return regex;
}
const std::regex& LinkRegexStringParam() {
    static const std::regex regex("^(.+)\\?(.+)$");
    return regex;
}

// An absolute URI with a valid scheme and nothing a URI cannot hold (spaces, controls, bad escapes).
std::optional<Net::Http::Uri> ReadUri(const std::string& text) {
    // Bytes are read as unsigned, so UTF-8 bytes from 0x80 up pass instead of counting as negative
    // and being refused as controls.
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7f) return std::nullopt;
    // Each "%" needs two hex digits after it: "%41" passes, while "%4" and "%zz" are refused.
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1))
        if (at + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[at + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[at + 2])))
            return std::nullopt;
    Net::Http::Uri uri(text);
    if (!uri.isAbsolute()) return std::nullopt;
    return uri;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Succeeds only if the whole text is one number that fits T. "12a", " 5", "+5" and out-of-range
// values fail, as does "-1" for an unsigned T; value is then 0, never a partial result.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    value = 0;
    if (text.empty()) return false;
    T parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

// The type is looked up when the link is opened, not when the table is built, so a screen linked
// after the table's first use is still found.
LinkLogic::ScreenFactory Linked(Screen screen) {
    return [screen] { return ScreenLinks::TypeOf(screen); };
}

template <class T>
LinkLogic::ScreenFactory Own() {
    return [] { return std::optional<ScreenType>(ScreenType::Of<T>()); };
}

} // namespace

// Cuts at "&" and keeps pieces with exactly one "=": "id=5&x&y=1=2&id=7" leaves just id=5, since
// emplace ignores a repeated key. "a=" is kept with an empty value. Text is stored undecoded.
LinkLogic::LinkParam::LinkParam(std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        const std::size_t equals = piece.find('=');
        if (equals != std::string_view::npos && piece.find('=', equals + 1) == std::string_view::npos)
            parameters.emplace(std::string(piece.substr(0, equals)), std::string(piece.substr(equals + 1)));
        start = end + 1;
    }
}

std::string LinkLogic::LinkParam::GetValue(const std::string& key) const {
    auto it = parameters.find(key);
    return it == parameters.end() ? std::string() : it->second;
}

// If decoding gives no result, the raw text is returned instead. A missing key and an empty value
// both give false.
bool LinkLogic::LinkParam::TryGetValueString(const std::string& key, std::string& value) const {
    const std::string raw = GetValue(key);
    value = Engine::Io::OAuth1::UrlDecode(raw, false).value_or(raw);
    return !value.empty();
}

bool LinkLogic::LinkParam::TryGetValueInt(const std::string& key, std::int32_t& value) const {
    return ParseNumber(GetValue(key), value);
}

bool LinkLogic::LinkParam::TryGetValueUint(const std::string& key, std::uint32_t& value) const {
    return ParseNumber(GetValue(key), value);
}

bool LinkLogic::LinkParam::TryGetValueLong(const std::string& key, std::int64_t& value) const {
    return ParseNumber(GetValue(key), value);
}

// Ignores case but accepts only the two words: "TRUE" works, "1" fails and leaves value false.
bool LinkLogic::LinkParam::TryGetValueBool(const std::string& key, bool& value) const {
    const std::string text = Lower(GetValue(key));
    value = text == "true";
    return value || text == "false";
}

const std::map<std::string, LinkLogic::ScreenFactory>& LinkLogic::ScreenTable() {
    static const std::map<std::string, ScreenFactory> table{
        {TwitterLinkName, Linked(Screen::TwitterExchangeConfirmPopup)},
        {"HomeScene", Own<HomeScene>()},
        {"MyNameCardScene", Linked(Screen::MyNameCardScene)},
        {"ExchangeNameCardScene", Linked(Screen::ExchangeNameCardScene)},
        {"OnlineExchangeListScene", Linked(Screen::OnlineExchangeListScene)},
        {"OnlineExchangeRequestListScene", Linked(Screen::OnlineExchangeRequestListScene)},
        {"MissionListScene", Linked(Screen::MissionListScene)},
        {"TwitterConnectScene", Linked(Screen::TwitterConnectScene)},
        {"SettingScene", Own<SettingScene>()},
    };
    return table;
}

std::string LinkLogic::GetLinkName(const std::string& linkText) {
    // Checked before the regexes run, because std::regex implementations may recurse with the
    // length of the text and exhaust the stack.
    if (linkText.size() > MaxLinkLength) return {};
    std::smatch match;
    if (std::regex_match(linkText, SchemeRegex())) {
        auto uri = ReadUri(linkText);
        return uri ? uri->host() : std::string();
    }
    if (std::regex_match(linkText, match, LinkRegexIntParam())) return match[1].str();
    if (std::regex_match(linkText, match, LinkRegexStringParam())) return match[1].str();
    return {};
}

bool LinkLogic::OpenLink(const std::string& linkText) {
    if (linkText.empty() || linkText.size() > MaxLinkLength) return false;
    std::string text = linkText;
    if (std::regex_match(text, SchemeRegex())) {
        auto uri = ReadUri(text);
        if (!uri) return false;
        if (Lower(uri->scheme()).find("http") != std::string::npos) {
            // The callback holds its own copy of linkText, because the user answers after this
            // call has returned.
            MessagePopup::OpenOKCancel(
                TextDefines::Common::openBrowserPopMessage(), [linkText] { Engine::Device::UrlOpener::Open(linkText); },
                nullptr, false, true, TextDefines::Common::openBrowserPopTitle());
            return true;
        }
        text = uri->host() + (uri->query() ? "?" + *uri->query() : std::string());
    }
    return OpenSceneLink(text);
}

// Callable directly, so it repeats the length check ahead of its regexes. "twitter?42" passes on
// the text "42", "twitter?id=42" parsed parameters, "Name?abc" the text "abc" because no pair was
// found, and a plain "Name" no parameter.
bool LinkLogic::OpenSceneLink(const std::string& linkText) {
    if (linkText.size() > MaxLinkLength) return false;
    std::smatch match;
    if (std::regex_match(linkText, match, LinkRegexIntParam())) return OpenLink(match[1].str(), match[2].str());
    if (std::regex_match(linkText, match, LinkRegexStringParam())) {
        LinkParam param(match[2].str());
        if (param.IsSuccess()) return OpenLink(match[1].str(), Parameter(std::move(param)));
        return OpenLink(match[1].str(), Parameter(match[2].str()));
    }
    return OpenLink(linkText, Parameter());
}

bool LinkLogic::OpenLink(const std::string& sceneName, const Parameter& linkParam) {
    SceneBase::SceneParamPtr screenParam;
    // Only this link builds a screen parameter; other names open their screen with a null one,
    // whatever the link carried.
    if (sceneName == TwitterLinkName) screenParam = GetOnlineExchangeInfo(linkParam).second;
    const auto& table = ScreenTable();
    auto entry = table.find(sceneName);
    // A name missing from the table is tried again without its prefix: "Quor.HomeScene" finds
    // "HomeScene".
    if (entry == table.end() && sceneName.rfind(NamePrefix, 0) == 0)
        entry = table.find(sceneName.substr(std::string_view(NamePrefix).size()));
    if (entry == table.end()) return false;
    auto type = entry->second();
    if (!type) return false;
    auto& scenes = Core::Scene::QuorSceneManager::Instance();
    // A popup leaves the page history alone; a page link clears it before jumping, so earlier
    // pages are no longer in it.
    if (type->isPopup) {
        scenes.OpenPopup(*type, screenParam, false, true);
    } else {
        scenes.ClearSceneHistory();
        scenes.JumpToScene(*type, screenParam);
    }
    return true;
}

// "42" gives 42; "0", "-5", "", "42x" and numbers above 9223372036854775807 give none.
std::optional<std::int64_t> LinkLogic::ParseUserId(std::string_view text) {
    std::int64_t id = 0;
    if (!ParseNumber(text, id) || id <= 0) return std::nullopt;
    return id;
}

std::pair<std::string, SceneBase::SceneParamPtr> LinkLogic::GetOnlineExchangeInfo(const Parameter& linkParam) {
    std::optional<std::int64_t> userId;
    if (auto* param = std::get_if<LinkParam>(&linkParam))
        userId = ParseUserId(param->GetValue("id"));
    else if (auto* text = std::get_if<std::string>(&linkParam))
        userId = ParseUserId(*text);
    // Stays null without a valid id, so the hook is only called with a positive one.
    SceneBase::SceneParamPtr screenParam;
    if (userId) screenParam = ScreenLinks::hooks().twitterExchangeConfirmParam(*userId);
    return {"TwitterExchangeConfirmPopup", screenParam};
}

} // namespace Quor
