/*
 * Encodes and decodes the preference entries whose values are kept as text: date-times as a
 * decimal tick count, lists as pieces joined with a bar. A write turns the value into one string
 * under the entry's key, and a read fetches that string and parses it back. Bad text is handled by
 * kind: a date-time throws, an integer list falls back to its default, and a string list takes
 * whatever pieces it finds.
 */
#include "core/PrefsBase.h"

namespace Quor::Core {

namespace {
template <class Int>
std::optional<Int> ParseDecimal(std::string_view text) {
    Int value{};
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes a leading minus but no plus sign and no blanks, as the stored form has.
    auto [end, ec] = std::from_chars(first, last, value, 10);
    // from_chars stops at the first character it cannot use, so end has to reach last: "12x"
    // parses as 12 but is refused. A number too large for Int sets ec and is refused too.
    if (ec != std::errc() || end != last || text.empty()) return std::nullopt;
    return value;
}
} // namespace

DateTime DateTimePrefs::ParseTicks(std::string_view text) {
    auto ticks = ParseDecimal<std::int64_t>(text);
    if (!ticks || *ticks < 0 || *ticks > DateTime::MaxTicks)
        throw PrefsReadError("stored date-time is not a tick count: \"" + std::string(text.substr(0, 40)) + "\"");
    return DateTime(*ticks, DateTimeKind::Unspecified);
}

DateTime DateTimePrefs::GetValueWhenHasKey(IPreferencesStore& store) const {
    return ParseTicks(store.GetString(_internalKey).value_or(""));
}

void DateTimePrefs::WriteValue(IPreferencesStore& store, const DateTime& value) {
    store.SetString(_internalKey, std::to_string(value.ticks()));
}

std::string IntListPrefs::Join(const std::vector<std::int32_t>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += '|';
        text += std::to_string(values[i]);
    }
    return text;
}

std::optional<std::vector<std::int32_t>> IntListPrefs::Split(std::string_view text) {
    std::vector<std::int32_t> values;
    for (const auto& piece : StringListPrefs::Split(text)) {
        auto value = ParseDecimal<std::int32_t>(piece);
        // One bad piece discards the whole list: "3|x|5" gives nullopt, and GetValueWhenHasKey
        // then returns the default.
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

std::vector<std::int32_t> IntListPrefs::GetValueWhenHasKey(IPreferencesStore& store) const {
    auto values = Split(store.GetString(_internalKey).value_or(""));
    return values ? *values : _defaultValue;
}

void IntListPrefs::WriteValue(IPreferencesStore& store, const std::vector<std::int32_t>& value) {
    store.SetString(_internalKey, Join(value));
}

std::string StringListPrefs::Join(const std::vector<std::string>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += '|';
        text += values[i];
    }
    return text;
}

std::vector<std::string> StringListPrefs::Split(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        // For "a|b" the bar is at 1, so "a" is taken and start becomes 2; with no further bar the
        // rest, "b", ends the list. Neighbouring bars give an empty piece, and a trailing bar
        // gives an empty last one.
        auto bar = text.find('|', start);
        if (bar == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, bar - start));
        start = bar + 1;
    }
}

std::vector<std::string> StringListPrefs::GetValueWhenHasKey(IPreferencesStore& store) const {
    return Split(store.GetString(_internalKey).value_or(""));
}

void StringListPrefs::WriteValue(IPreferencesStore& store, const std::vector<std::string>& value) {
    store.SetString(_internalKey, Join(value));
}

} // namespace Quor::Core
