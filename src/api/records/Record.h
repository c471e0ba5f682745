#pragma once
// The one shape of every API record: a struct of members plus a table of its fields (property
// name, JSON key, member) in declaration order. Debug text, JSON, equality, hashing, copy and
// merge are written once, in RecordEngine.h, and walk that table. A new record is declared like
// those of the family headers and instantiated once, in a .cpp that includes RecordEngine.h, with
// `template class Record<NewRecord>;`.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/DateTime.h"
#include "engine/io/Json.h"

namespace Quor::Model::Data {

// Text that may be absent (JSON null).
using Text = std::optional<std::string>;
// Any JSON value the reader produced, shared by reference like the text it came from.
using JsonValue = std::shared_ptr<const nlohmann::json>;

// The reader's failure: malformed JSON, a null or wrong type for a value member, an integer out of
// range or an enum text that names no member.
using RecordReadError = Engine::Io::JsonReadError;

// A nested record: owned by the record that holds it, so copying the holder clones it.
template <class R>
class Nested {
public:
    Nested() = default;
    Nested(std::nullptr_t) {}
    Nested(std::shared_ptr<R> record) : _record(std::move(record)) {}
    Nested(const Nested& other) : _record(other._record ? std::make_shared<R>(*other._record) : nullptr) {}
    Nested(Nested&&) noexcept = default;
    Nested& operator=(const Nested& other) {
        if (this != &other) _record = other._record ? std::make_shared<R>(*other._record) : nullptr;
        return *this;
    }
    Nested& operator=(Nested&&) noexcept = default;
    Nested& operator=(std::shared_ptr<R> record) {
        _record = std::move(record);
        return *this;
    }

    R* operator->() const { return _record.get(); }
    R& operator*() const { return *_record; }
    R* get() const { return _record.get(); }
    const std::shared_ptr<R>& shared() const { return _record; }
    explicit operator bool() const { return _record != nullptr; }
    void reset() { _record.reset(); }

private:
    std::shared_ptr<R> _record;
};

// A list member: absent until someone makes one; copying the holder makes a new list that holds
// the same elements (element records are shared, not cloned).
template <class E>
class List {
public:
    using Elements = std::vector<E>;

    List() = default;
    List(std::nullptr_t) {}
    List(std::initializer_list<E> elements) : _list(std::make_shared<Elements>(elements)) {}
    List(Elements elements) : _list(std::make_shared<Elements>(std::move(elements))) {}
    // Shares an existing list object.
    List(std::shared_ptr<Elements> list) : _list(std::move(list)) {}
    List(const List& other) : _list(other._list ? std::make_shared<Elements>(*other._list) : nullptr) {}
    List(List&&) noexcept = default;
    List& operator=(const List& other) {
        if (this != &other) _list = other._list ? std::make_shared<Elements>(*other._list) : nullptr;
        return *this;
    }
    List& operator=(List&&) noexcept = default;

    static List Empty() { return List(std::make_shared<Elements>()); }

    Elements* operator->() const { return _list.get(); }
    Elements& operator*() const { return *_list; }
    Elements* get() const { return _list.get(); }
    const std::shared_ptr<Elements>& shared() const { return _list; }
    explicit operator bool() const { return _list != nullptr; }
    void reset() { _list.reset(); }

private:
    std::shared_ptr<Elements> _list;
};

template <class R>
using RecordList = List<std::shared_ptr<R>>;
using TextList = List<Text>;
using IntList = List<std::int32_t>;

// String enums: each member carries the text it travels as. Specialise EnumTraits with `members`.
template <class E>
struct EnumMember {
    E value;
    std::string_view name;
    std::string_view wire;
};
template <class E>
struct EnumTraits;
template <class E>
concept StringEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::members;
};

// One keyed member of a record.
template <class R, class M>
struct FieldInfo {
    std::string_view name;
    std::string_view key;
    M R::*member;
};
template <class R, class M>
constexpr FieldInfo<R, M> Member(std::string_view name, std::string_view key, M R::*member) {
    return {name, key, member};
}

// A hand-written readable property: written to JSON under its property name, never read, and not
// part of text, equality, hash or merge.
template <class R, class V>
struct ReadableInfo {
    std::string_view name;
    V (R::*getter)() const;
};
template <class R, class V>
constexpr ReadableInfo<R, V> Readable(std::string_view name, V (R::*getter)() const) {
    return {name, getter};
}

// Opens a record's declaration: its `Self` alias and the class name of its debug text.
#define QUOR_RECORD(type)                                                                                              \
    using Self = type;                                                                                                 \
    static constexpr std::string_view Name = #type

// One entry of Fields(); the property name is the member's own name.
#define QUOR_FIELD(member, key) ::Quor::Model::Data::Member(#member, key, &Self::member)

// A master-data table file: the table's version, its row count and the rows in file order.
#define QUOR_CONTENT_RECORD(type, row)                                                                                 \
    struct type : ::Quor::Model::Data::Record<type> {                                                                  \
        QUOR_RECORD(type);                                                                                             \
        std::int32_t version = 0;                                                                                      \
        std::int32_t count = 0;                                                                                        \
        ::Quor::Model::Data::RecordList<row> list;                                                                     \
        static constexpr auto Fields() {                                                                               \
            return std::tuple{QUOR_FIELD(version, "version"), QUOR_FIELD(count, "count"), QUOR_FIELD(list, "list")};   \
        }                                                                                                              \
    }

// Base of every record. R declares `Name`, `using Self = R;` and `static constexpr auto Fields()`.
template <class R>
class Record {
public:
    // "class R {\n", one line per member, "}\n".
    std::string ToString() const;
    // Compact JSON, members in declaration order, absent ones as null.
    std::string ToJson() const;
    void WriteJson(std::string& out) const;

    // Value equality; an absent input is unequal, the record itself is equal.
    bool Equals(const R* input) const;
    bool Equals(const R& input) const { return Equals(&input); }
    bool Equals(const std::shared_ptr<R>& input) const { return Equals(input.get()); }
    bool Equals(std::nullptr_t) const { return false; }
    bool operator==(const R& other) const { return Equals(&other); }

    std::int32_t GetHashCode() const;
    std::shared_ptr<R> Clone() const;

    // Overlays the set members of `other`; an absent other does nothing.
    void MergeFrom(const R* other);
    void MergeFrom(const R& other) { MergeFrom(&other); }
    void MergeFrom(const std::shared_ptr<R>& other) { MergeFrom(other.get()); }

    // Reads a body. A JSON null document, or one with nothing but white space, gives no record.
    // Throws RecordReadError; nothing of a half-read record escapes.
    static std::shared_ptr<R> FromJson(std::string_view text);
    // Reads from a parsed value, taking its strings over (the value is left in a moved-from state).
    static std::shared_ptr<R> FromJsonValue(nlohmann::json& value);
    // Reads the members of `value` (an object) into this record.
    void ReadJson(nlohmann::json& value);

private:
    const R& self() const { return static_cast<const R&>(*this); }
    R& self() { return static_cast<R&>(*this); }
};

// The four date-times that close most master-data rows, in their fixed order.
template <class R>
constexpr auto RowDatetimeFields() {
    return std::tuple{Member("startDatetime", "start_datetime", &R::startDatetime),
                      Member("endDatetime", "end_datetime", &R::endDatetime),
                      Member("createdDatetime", "created_datetime", &R::createdDatetime),
                      Member("updatedDatetime", "updated_datetime", &R::updatedDatetime)};
}

namespace Detail {
// JSON and debug form of a date-time: ISO 8601, fraction digits without trailing zeros, then "Z"
// for UTC, the offset for local time and nothing for an unspecified kind.
std::string FormatDateTime(const DateTime& value);
std::int32_t HashText(std::string_view text);
} // namespace Detail

} // namespace Quor::Model::Data
