/*
 * Restores the background colour at the first frame by parsing a preference string into RGBA
 * floats, then hooks the long press. The press hands the image's present colour to the picker,
 * whose callback tints the image and then stores the colour read back from it as text. Text is the
 * only form kept, so whatever ToHexColor writes has to stay readable by ParseHtmlColor. A null
 * handle or store skips its own step and leaves the rest running.
 */
#include "editor/LongPressChangeColorBg.h"

#include "core/ColorExtensions.h"
#include "core/QuorPreferencesStore.h"
#include "editor/tools/CommonColorPickerWindow.h"
#include "engine/scene/Graphic.h"
#include "ui/CommonButton.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

using Engine::Color;

namespace {

// Gives 0 to 15, or -1 for a character that is no hex digit: 'b' is 'b' - 'a' + 10 = 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseHex(std::string_view digits) {
    std::array<int, 8> d{};
    for (std::size_t i = 0; i < digits.size(); ++i)
        if ((d[i] = HexDigit(digits[i])) < 0) return std::nullopt;
    // Doubles a single digit, since 17 * d equals d * 16 + d: "A" becomes 170, the same as "AA".
    auto short_ = [&](std::size_t i) { return static_cast<float>(d[i] * 17) / 255.0f; };
    // Joins the pair starting at i, so callers step by two: "C0" gives 12 * 16 + 0 = 192, about
    // 0.753.
    auto long_ = [&](std::size_t i) { return static_cast<float>(d[i] * 16 + d[i + 1]) / 255.0f; };
    switch (digits.size()) {
    case 3: return Color{short_(0), short_(1), short_(2), 1};
    case 4: return Color{short_(0), short_(1), short_(2), short_(3)};
    case 6: return Color{long_(0), long_(2), long_(4), 1};
    case 8: return Color{long_(0), long_(2), long_(4), long_(6)};
    default: return std::nullopt;
    }
}

} // namespace

std::optional<Color> LongPressChangeColorBg::ParseHtmlColor(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() == '#') return ParseHex(text.substr(1));
    // Names are lower case to match the folded input; the values carry no "#" and no alpha, so
    // each comes out opaque.
    static const std::pair<std::string_view, std::string_view> Names[] = {
        {"black", "000000"},  {"silver", "C0C0C0"}, {"gray", "808080"},   {"white", "FFFFFF"},
        {"maroon", "800000"}, {"red", "FF0000"},    {"purple", "800080"}, {"fuchsia", "FF00FF"},
        {"green", "008000"},  {"lime", "00FF00"},   {"olive", "808000"},  {"yellow", "FFFF00"},
        {"navy", "000080"},   {"blue", "0000FF"},   {"teal", "008080"},   {"aqua", "00FFFF"}};
    std::string lower(text);
    // The cast to unsigned char matters: tolower is undefined for a negative char, which UTF-8
    // bytes can be.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [name, hex] : Names)
        if (lower == name) return ParseHex(hex);
    return std::nullopt;
}

void LongPressChangeColorBg::OnFirstFrame() {
    BaseScript::OnFirstFrame();
    auto store = Quor::Core::Preferences::Store();
    const std::string stored = store ? store->GetString(PreferenceKey).value_or(DefaultColor) : DefaultColor;
    // Text that does not parse leaves the image's template colour, not DefaultColor, which itself
    // parses to white with alpha 0.
    if (auto color = ParseHtmlColor(stored))
        if (Engine::Image* bg = _bg.get()) bg->color(*color);
    if (CommonButton* btn = _btn.get()) btn->SetOnLongPress([this] { OnLongPress(); });
}

void LongPressChangeColorBg::OnLongPress() {
    Engine::Image* bg = _bg.get();
    if (!bg) return;
    // The picker's callback can run after this component is gone, so it holds a handle and
    // resolves it, and the image, on each pick.
    Engine::Handle<LongPressChangeColorBg> self(this);
    CommonColorPickerWindow::Open(
        PickerTitle,
        [self](Color color) {
            LongPressChangeColorBg* me = self.get();
            Engine::Image* image = me ? me->_bg.get() : nullptr;
            if (!image) return;
            image->color(color);
            if (auto store = Quor::Core::Preferences::Store()) {
                store->SetString(PreferenceKey, ColorExtensions::ToHexColor(image->color()));
                store->Save();
            }
        },
        bg->color());
}

void LongPressChangeColorBg::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_bg);
    v(_btn);
}
