#pragma once
// LinkLogic: turns a link text into navigation. A web address (any scheme containing "http")
// opens in the external browser after a confirmation; a link of the app's own scheme, or a bare
// "Name?parameters", opens the app screen it names with a parameter taken from the link. Only
// the screens of the link table can be opened; any other name opens nothing. Texts longer than
// MaxLinkLength, and texts that are not URIs where a URI is expected, open nothing.

#include "ui/SceneBase.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace Quor {

class LinkLogic {
public:
    LinkLogic() = delete;

    static constexpr std::size_t MaxLinkLength = 2048;
    static constexpr const char* NamePrefix = "Quor.";
    static constexpr const char* TwitterLinkName = "twitter";

    // The "key=value&..." parameters of a link. A piece that does not split into exactly one key
    // and one value is skipped; a key given twice keeps its first value.
    class LinkParam {
    public:
        explicit LinkParam(std::string_view text);

        bool IsSuccess() const { return !parameters.empty(); }
        // "" when missing.
        std::string GetValue(const std::string& key) const;
        // URI escapes decoded; false and "" when empty.
        bool TryGetValueString(const std::string& key, std::string& value) const;
        bool TryGetValueInt(const std::string& key, std::int32_t& value) const;
        bool TryGetValueUint(const std::string& key, std::uint32_t& value) const;
        bool TryGetValueLong(const std::string& key, std::int64_t& value) const;
        bool TryGetValueBool(const std::string& key, bool& value) const;

        std::map<std::string, std::string> parameters;
    };

    // None, the raw parameter text, or parsed parameters.
    using Parameter = std::variant<std::monostate, std::string, LinkParam>;

    // The screen a link name opens: its type, or none while its subsystem is not linked.
    using ScreenFactory = std::function<std::optional<ScreenType>()>;
    // The link table (also the allow-list), by link name.
    static const std::map<std::string, ScreenFactory>& ScreenTable();

    // The host of a URI, else the name before "?" of "Name?parameters", else "".
    static std::string GetLinkName(const std::string& linkText);
    static bool OpenLink(const std::string& linkText);
    static bool OpenSceneLink(const std::string& linkText);
    static bool OpenLink(const std::string& sceneName, const Parameter& linkParam);
    // ("TwitterExchangeConfirmPopup", its parameter for the user id of "id", or of the digits).
    static std::pair<std::string, SceneBase::SceneParamPtr> GetOnlineExchangeInfo(const Parameter& linkParam);
    // A positive 64-bit user id; none for anything else.
    static std::optional<std::int64_t> ParseUserId(std::string_view text);
};

} // namespace Quor
