#pragma once
// The JSON form of the app's local record files (".canvas" and ".card"): a record is a struct
// plus its field table, `static constexpr auto LocalFields()` of LocalField entries, and this
// codec writes and reads every such record the same way.
//
// Writing: compact UTF-8 without byte-order mark, non-ASCII characters raw, members in table
// order; doubles as their shortest round-trip text, floats as their shortest float text; byte
// arrays as arrays of integers 0 to 255; a missing nested record as its defaults; non-finite
// numbers, which JSON cannot hold, as null.
// Reading: one pass over the text into the record, never through a generic JSON value (a byte
// array is read straight into its bytes). A member that is absent or null keeps the value of a
// new record; unknown members are skipped; integers read as floats; a float or double outside
// its range keeps its default; any other type mismatch, malformed text or a bound of
// LocalRecordLimits exceeded gives no record.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Math.h"

namespace Quor::Model::Data {

using Bytes = std::vector<std::uint8_t>;

// Bounds for reading text that may come from outside (gallery designs, templates).
struct LocalRecordLimits {
    std::size_t maxTextBytes = std::size_t{256} << 20;
    int maxDepth = 16; // nested objects and arrays
    std::size_t maxStringBytes = std::size_t{1} << 20;
    std::size_t maxArrayItems = 4096; // elements of any array but a byte array
};

template <class Owner, class Member>
struct LocalField {
    std::string_view name;
    Member Owner::*member;
};

template <class Owner, class Member>
constexpr LocalField<Owner, Member> Field(std::string_view name, Member Owner::*member) {
    return {name, member};
}

// The field table of a record type; the engine's vectors get theirs here.
template <class T>
constexpr auto LocalFieldsOf() {
    return T::LocalFields();
}
template <>
constexpr auto LocalFieldsOf<Engine::Vector2>() {
    return std::tuple{Field("x", &Engine::Vector2::x), Field("y", &Engine::Vector2::y)};
}
template <>
constexpr auto LocalFieldsOf<Engine::Vector3>() {
    return std::tuple{Field("x", &Engine::Vector3::x), Field("y", &Engine::Vector3::y),
                      Field("z", &Engine::Vector3::z)};
}
template <>
constexpr auto LocalFieldsOf<Engine::Quaternion>() {
    return std::tuple{Field("x", &Engine::Quaternion::x), Field("y", &Engine::Quaternion::y),
                      Field("z", &Engine::Quaternion::z), Field("w", &Engine::Quaternion::w)};
}

template <class T>
concept LocalRecord = requires {
    LocalFieldsOf<T>();
};

namespace LocalJson {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

// ---- writing

void AppendString(std::string& out, std::string_view text);
void AppendInt(std::string& out, std::int64_t value);
void AppendDouble(std::string& out, double value);
void AppendFloat(std::string& out, float value);
void AppendBytes(std::string& out, std::span<const std::uint8_t> bytes);

template <class V>
void WriteValue(std::string& out, const V& value);

template <LocalRecord T>
void WriteRecord(std::string& out, const T& record) {
    out += '{';
    bool first = true;
    std::apply(
        [&](const auto&... field) {
            ((out.append(first ? "\"" : ",\""), first = false, out.append(field.name), out.append("\":"),
              WriteValue(out, record.*(field.member))),
             ...);
        },
        LocalFieldsOf<T>());
    out += '}';
}

template <class V>
void WriteValue(std::string& out, const V& value) {
    if constexpr (std::is_same_v<V, bool>) {
        out.append(value ? "true" : "false");
    } else if constexpr (std::is_same_v<V, float>) {
        AppendFloat(out, value);
    } else if constexpr (std::is_same_v<V, double>) {
        AppendDouble(out, value);
    } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
        AppendInt(out, static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<V, std::string>) {
        AppendString(out, value);
    } else if constexpr (std::is_same_v<V, Bytes>) {
        AppendBytes(out, value);
    } else if constexpr (IsSharedPtr<V>::value) {
        using E = typename IsSharedPtr<V>::Element;
        if (value)
            WriteRecord(out, *value);
        else
            WriteRecord(out, E{});
    } else if constexpr (IsVector<V>::value) {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ',';
            first = false;
            WriteValue(out, element);
        }
        out += ']';
    } else {
        static_assert(LocalRecord<V>, "a member type the local-record codec cannot write");
        WriteRecord(out, value);
    }
}

// ---- reading

// A JSON number's text (already checked) as F: nullopt when it is too large for F, zero when it
// is too small.
template <class F>
std::optional<F> ParseFloating(std::string_view token);

// Malformed text, a type mismatch or an exceeded bound; caught by Read.
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Reader {
public:
    Reader(std::string_view text, const LocalRecordLimits& limits);

    template <LocalRecord T>
    void ReadRecord(T& record);
    template <class V>
    void ReadValue(V& value);
    // Only whitespace may follow the value.
    void Finish();

private:
    void SkipWhitespace() {
        while (_p != _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
    }
    bool Consume(char c) {
        SkipWhitespace();
        if (_p != _end && *_p == c) {
            ++_p;
            return true;
        }
        return false;
    }
    void Expect(char c);
    bool ConsumeNull();
    void Enter();
    void Leave() { --_depth; }
    [[noreturn]] void Fail(std::string_view what) const;

    // A member name; a view into the text, or into scratch when it holds escapes.
    std::string_view ReadKey();
    void ReadString(std::string& out);
    bool ReadBool();
    std::int64_t ReadInteger(std::int64_t min, std::int64_t max);
    // false for a number outside the type's range (the value is left as it is).
    template <class F>
    bool ReadFloating(F& value);
    void ReadBytes(Bytes& out);
    void SkipValue();
    std::string_view NumberToken();
    void BeginArray(const char* what);
    // After an element: true when another follows.
    bool NextElement(std::size_t count);

    const char* _p;
    const char* _end;
    const LocalRecordLimits& _limits;
    int _depth = 0;
    std::string _scratch;
};

template <LocalRecord T>
void Reader::ReadRecord(T& record) {
    Expect('{');
    Enter();
    if (!Consume('}')) {
        do {
            SkipWhitespace();
            const std::string_view key = ReadKey();
            Expect(':');
            bool matched = false;
            std::apply(
                [&](const auto&... field) {
                    ((!matched && field.name == key ? (ReadValue(record.*(field.member)), matched = true) : false),
                     ...);
                },
                LocalFieldsOf<T>());
            if (!matched) SkipValue();
        } while (Consume(','));
        Expect('}');
    }
    Leave();
}

template <class V>
void Reader::ReadValue(V& value) {
    if (ConsumeNull()) return;
    if constexpr (std::is_same_v<V, bool>) {
        value = ReadBool();
    } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
        ReadFloating(value);
    } else if constexpr (std::is_integral_v<V>) {
        value = static_cast<V>(ReadInteger(std::numeric_limits<V>::min(), std::numeric_limits<V>::max()));
    } else if constexpr (std::is_enum_v<V>) {
        using U = std::underlying_type_t<V>;
        value = static_cast<V>(ReadInteger(std::numeric_limits<U>::min(), std::numeric_limits<U>::max()));
    } else if constexpr (std::is_same_v<V, std::string>) {
        ReadString(value);
    } else if constexpr (std::is_same_v<V, Bytes>) {
        ReadBytes(value);
    } else if constexpr (IsSharedPtr<V>::value) {
        auto fresh = std::make_shared<typename IsSharedPtr<V>::Element>();
        ReadRecord(*fresh);
        value = std::move(fresh);
    } else if constexpr (IsVector<V>::value) {
        BeginArray("an array");
        V elements;
        if (!Consume(']')) {
            do {
                elements.emplace_back();
                ReadValue(elements.back());
            } while (NextElement(elements.size()));
        }
        Leave();
        value = std::move(elements);
    } else {
        static_assert(LocalRecord<V>, "a member type the local-record codec cannot read");
        // In place, so that a member absent from the nested object keeps its default.
        ReadRecord(value);
    }
}

} // namespace LocalJson

// The record's text.
template <LocalRecord T>
std::string WriteLocalRecord(const T& record, std::size_t sizeHint = 0) {
    std::string out;
    out.reserve(sizeHint ? sizeHint : 256);
    LocalJson::WriteRecord(out, record);
    return out;
}

// The record read from text; nullopt for anything the rules above refuse. A UTF-8 byte-order
// mark before the text is skipped.
template <LocalRecord T>
std::optional<T> ReadLocalRecord(std::string_view text, const LocalRecordLimits& limits = {}) {
    if (text.size() > limits.maxTextBytes) return std::nullopt;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    try {
        LocalJson::Reader reader(text, limits);
        std::optional<T> record(std::in_place);
        reader.ReadRecord(*record);
        reader.Finish();
        return record;
    } catch (const LocalJson::ReadError&) {
        return std::nullopt;
    }
}
template <LocalRecord T>
std::optional<T> ReadLocalRecord(std::span<const std::uint8_t> text, const LocalRecordLimits& limits = {}) {
    return ReadLocalRecord<T>(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), limits);
}

} // namespace Quor::Model::Data
