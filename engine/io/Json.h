#pragma once
// Small JSON helpers shared by every reader and writer: range-checked numbers and compact,
// ordered output that never throws on text it did not produce itself.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine::Io {

// A JSON value that does not fit what the reader expects (wrong type, out of range, null).
class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses one JSON document; throws JsonReadError with the parser's message when malformed.
nlohmann::json ParseJson(std::string_view text);

// Integer reads that refuse what the plain conversions would wrap: a value outside the target
// range, a fraction, or a non-number. Integral floats (3.0) are accepted up to 2^53. `what` names the value
// in the error message.
std::int32_t ReadInt32(const nlohmann::json& value, std::string_view what);
std::int64_t ReadInt64(const nlohmann::json& value, std::string_view what);
double ReadDouble(const nlohmann::json& value, std::string_view what);
bool ReadBool(const nlohmann::json& value, std::string_view what);

// Appends `text` as a quoted JSON string: quote, backslash and control characters escaped,
// other characters kept as UTF-8; byte sequences that are not UTF-8 become U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);
void AppendJsonInt(std::string& out, std::int64_t value);
// Shortest text that reads back to the same double, with ".0" on integral values; non-finite
// values, which JSON has no number for, are written as the strings "NaN", "Infinity", "-Infinity".
void AppendJsonDouble(std::string& out, double value);
// Deepest nesting of arrays and objects in `value` (0 for a scalar), measured without recursion so
// that hostile input cannot exhaust the stack.
size_t JsonDepth(const nlohmann::json& value);
// Generic values nested deeper than this are refused by the readers: the writers and comparisons
// walk them recursively.
inline constexpr size_t kMaxJsonDepth = 256;

// Compact text of a generic value with its object members in stored order.
void AppendJsonValue(std::string& out, const nlohmann::json& value);

} // namespace Engine::Io
