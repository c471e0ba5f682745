#pragma once
// Indexed formatting of the app's texts: "{0}", "{1}", … are the arguments in order; "{0:D5}"
// pads an integer to five digits; "{0:yyyy年MM月dd日}" formats a date-time by the pattern after
// the colon; "{{" and "}}" are literal braces; "{0,8}" right-aligns in 8 characters (−8: left).

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/DateTime.h"

namespace Quor::Core {

// A pattern that does not parse, an index without argument or a format the argument lacks.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FormatArgument {
public:
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) FormatArgument(T value)
        : _value(static_cast<std::int64_t>(value)) {}
    FormatArgument(bool value) : _value(value) {}
    FormatArgument(double value) : _value(value) {}
    FormatArgument(float value) : _value(static_cast<double>(value)) {}
    FormatArgument(const char* value) : _value(std::string(value)) {}
    FormatArgument(std::string_view value) : _value(std::string(value)) {}
    FormatArgument(const std::string& value) : _value(value) {}
    FormatArgument(const DateTime& value) : _value(value) {}

    // The argument written with `format` (empty: its plain form).
    std::string ToString(std::string_view format) const;

private:
    std::variant<std::int64_t, bool, double, std::string, DateTime> _value;
};

class StringFormat {
public:
    // Throws FormatError on a malformed pattern or a missing argument.
    static std::string Format(std::string_view pattern, std::initializer_list<FormatArgument> args);
    template <class... Args>
    static std::string Format(std::string_view pattern, const Args&... args) {
        return Format(pattern, {FormatArgument(args)...});
    }

    // yyyy year (four digits), MM month, dd day, HH hour 00–23, mm minutes, ss seconds; every
    // other character is copied.
    static std::string FormatDate(const DateTime& value, std::string_view pattern);
    // D[n] decimal zero-padded to n digits (the sign before the digits), X[n]/x[n] hexadecimal,
    // F[n] fixed-point; custom patterns of 0, # and one "." ("0.0"); empty: plain decimal.
    static std::string FormatInteger(std::int64_t value, std::string_view format);
    static std::string FormatNumber(double value, std::string_view format);
};

} // namespace Quor::Core
