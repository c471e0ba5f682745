#pragma once
// The shared engine behind Record<R>. Included only by the files that instantiate records
// (`template class Record<X>;`), so every record's operations are compiled once.

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "api/records/Record.h"
#include "engine/io/Json.h"

namespace Quor::Model::Data {

namespace Detail {

// Record types are recognised by their base.
template <class T>
concept IsRecord = std::is_base_of_v<Record<T>, T>;

template <class T>
struct IsFieldInfo : std::false_type {};
template <class R, class M>
struct IsFieldInfo<FieldInfo<R, M>> : std::true_type {};

// Real numbers compare within the smallest positive single-precision value, widened.
inline constexpr double kRealEpsilon = static_cast<double>(std::numeric_limits<float>::denorm_min());

inline std::int32_t Fold64(std::uint64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v ^ (v >> 32)));
}

template <class P>
std::int32_t IdentityHash(const P* p) {
    return Fold64(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)));
}

template <StringEnum E>
const EnumMember<E>* FindMember(E value) {
    for (const auto& m : EnumTraits<E>::members)
        if (m.value == value) return &m;
    return nullptr;
}

// ---- debug text -----------------------------------------------------------------------------

inline void AppendText(std::string& out, std::int32_t v) { out += std::to_string(v); }
inline void AppendText(std::string& out, std::int64_t v) { out += std::to_string(v); }
inline void AppendText(std::string& out, bool v) { out += v ? "True" : "False"; }
inline void AppendText(std::string& out, double v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, end);
}
inline void AppendText(std::string& out, const DateTime& v) { out += FormatDateTime(v); }
inline void AppendText(std::string& out, const Text& v) {
    if (v) out += *v;
}
inline void AppendText(std::string& out, const JsonValue& v) {
    if (v) Engine::Io::AppendJsonValue(out, *v);
}
template <StringEnum E>
void AppendText(std::string& out, E v) {
    if (auto m = FindMember(v))
        out += m->name;
    else
        out += std::to_string(static_cast<std::int64_t>(v));
}
template <class T>
void AppendText(std::string& out, const std::optional<T>& v) {
    if (v) AppendText(out, *v);
}
template <IsRecord R>
void AppendText(std::string& out, const std::shared_ptr<R>& v) {
    if (v) out += v->ToString();
}
template <IsRecord R>
void AppendText(std::string& out, const Nested<R>& v) {
    if (v) out += v->ToString();
}

template <class M>
void AppendMemberText(std::string& out, std::string_view name, const M& value) {
    out += "  ";
    out += name;
    out += ": ";
    AppendText(out, value);
    out += '\n';
}
template <class E>
void AppendMemberText(std::string& out, std::string_view name, const List<E>& value) {
    out += "  ";
    out += name;
    out += ": \n";
    if (!value) return;
    for (const auto& element : *value) {
        out.append(11, ' ');
        AppendText(out, element);
        out += '\n';
    }
}

// ---- equality -------------------------------------------------------------------------------

template <class T>
requires(std::is_integral_v<T> || std::is_enum_v<T>) bool EqualValue(T a, T b) { return a == b; }
inline bool EqualValue(double a, double b) { return std::fabs(a - b) < kRealEpsilon; }
inline bool EqualValue(const DateTime& a, const DateTime& b) { return a.ticks() == b.ticks(); }
inline bool EqualValue(const Text& a, const Text& b) { return a == b; }
inline bool EqualValue(const JsonValue& a, const JsonValue& b) {
    if (a == b) return true;
    return a && b && *a == *b;
}
template <class T>
bool EqualValue(const std::optional<T>& a, const std::optional<T>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || EqualValue(*a, *b);
}
template <IsRecord R>
bool EqualValue(const std::shared_ptr<R>& a, const std::shared_ptr<R>& b) {
    if (a == b) return true;
    return a && b && a->Equals(b.get());
}
template <IsRecord R>
bool EqualValue(const Nested<R>& a, const Nested<R>& b) {
    return EqualValue(a.shared(), b.shared());
}
template <class E>
bool EqualValue(const List<E>& a, const List<E>& b) {
    if (a.get() == b.get()) return true;
    if (!a || !b || a->size() != b->size()) return false;
    for (size_t i = 0; i < a->size(); ++i)
        if (!EqualValue((*a)[i], (*b)[i])) return false;
    return true;
}

// ---- hashing: nullopt when the member does not count ------------------------------------------

inline std::optional<std::int32_t> HashValue(std::int32_t v) { return v; }
inline std::optional<std::int32_t> HashValue(std::int64_t v) { return Fold64(static_cast<std::uint64_t>(v)); }
inline std::optional<std::int32_t> HashValue(bool v) { return v ? 1 : 0; }
inline std::optional<std::int32_t> HashValue(double v) {
    if (v == 0) v = 0; // -0.0 equals 0.0
    return Fold64(std::bit_cast<std::uint64_t>(v));
}
inline std::optional<std::int32_t> HashValue(const DateTime& v) {
    return Fold64(static_cast<std::uint64_t>(v.ticks()));
}
inline std::optional<std::int32_t> HashValue(const Text& v) {
    if (!v) return std::nullopt;
    return HashText(*v);
}
inline std::optional<std::int32_t> HashValue(const JsonValue& v) {
    if (!v) return std::nullopt;
    return IdentityHash(v.get());
}
template <class E>
requires std::is_enum_v<E> std::optional<std::int32_t> HashValue(E v) { return static_cast<std::int32_t>(v); }
template <class T>
std::optional<std::int32_t> HashValue(const std::optional<T>& v) {
    if (!v) return std::nullopt;
    return HashValue(*v);
}
template <IsRecord R>
std::optional<std::int32_t> HashValue(const Nested<R>& v) {
    if (!v) return std::nullopt;
    return v->GetHashCode();
}
template <class E>
std::optional<std::int32_t> HashValue(const List<E>& v) {
    if (!v) return std::nullopt;
    return IdentityHash(v.get());
}

// ---- merge ----------------------------------------------------------------------------------

inline void MergeValue(Text& into, const Text& from) {
    if (from && !from->empty()) into = from;
}
inline void MergeValue(std::int32_t& into, std::int32_t from) {
    if (from != 0) into = from;
}
inline void MergeValue(std::int64_t& into, std::int64_t from) {
    if (from != 0) into = from;
}
inline void MergeValue(double& into, double from) {
    if (std::fabs(from) > kRealEpsilon) into = from;
}
inline void MergeValue(bool& into, bool from) { into = from; }
inline void MergeValue(DateTime& into, const DateTime& from) { into = from; }
inline void MergeValue(JsonValue& into, const JsonValue& from) {
    if (from) into = from;
}
template <StringEnum E>
void MergeValue(E& into, E from) {
    if (static_cast<std::int64_t>(from) > 0) into = from;
}
inline void MergeValue(std::optional<std::int32_t>& into, const std::optional<std::int32_t>& from) {
    if (from && *from != 0) into = from;
}
inline void MergeValue(std::optional<std::int64_t>& into, const std::optional<std::int64_t>& from) {
    if (from && *from != 0) into = from;
}
inline void MergeValue(std::optional<bool>& into, const std::optional<bool>& from) {
    if (from) into = from;
}
inline void MergeValue(std::optional<DateTime>& into, const std::optional<DateTime>& from) {
    if (from) into = from;
}
template <StringEnum E>
void MergeValue(std::optional<E>& into, const std::optional<E>& from) {
    if (from && static_cast<std::int64_t>(*from) > 0) into = from;
}
template <IsRecord R>
void MergeValue(Nested<R>& into, const Nested<R>& from) {
    if (!from) return;
    if (!into) into = std::make_shared<R>();
    into->MergeFrom(from.get());
}
template <class E>
void MergeValue(List<E>& into, const List<E>& from) {
    if (!from) return;
    if (!into) into = List<E>::Empty();
    // index loop: `from` may be this very list, which then gains nothing
    for (size_t i = 0; i < from->size(); ++i) {
        const E& element = (*from)[i];
        bool contained = false;
        for (const auto& mine : *into)
            if (EqualValue(mine, element)) {
                contained = true;
                break;
            }
        if (!contained) into->push_back(element);
    }
}

// ---- JSON writing ---------------------------------------------------------------------------

inline void WriteValue(std::string& out, std::int32_t v) { Engine::Io::AppendJsonInt(out, v); }
inline void WriteValue(std::string& out, std::int64_t v) { Engine::Io::AppendJsonInt(out, v); }
inline void WriteValue(std::string& out, bool v) { out += v ? "true" : "false"; }
inline void WriteValue(std::string& out, double v) { Engine::Io::AppendJsonDouble(out, v); }
inline void WriteValue(std::string& out, const DateTime& v) { Engine::Io::AppendJsonString(out, FormatDateTime(v)); }
inline void WriteValue(std::string& out, const std::string& v) { Engine::Io::AppendJsonString(out, v); }
inline void WriteValue(std::string& out, const JsonValue& v) {
    if (v)
        Engine::Io::AppendJsonValue(out, *v);
    else
        out += "null";
}
template <class E>
requires std::is_enum_v<E>
void WriteValue(std::string& out, E v) {
    if constexpr (StringEnum<E>) {
        if (auto m = FindMember(v)) {
            Engine::Io::AppendJsonString(out, m->wire);
            return;
        }
    }
    Engine::Io::AppendJsonInt(out, static_cast<std::int64_t>(v));
}
template <class T>
void WriteValue(std::string& out, const std::optional<T>& v) {
    if (v)
        WriteValue(out, *v);
    else
        out += "null";
}
template <IsRecord R>
void WriteValue(std::string& out, const std::shared_ptr<R>& v) {
    if (v)
        v->WriteJson(out);
    else
        out += "null";
}
template <IsRecord R>
void WriteValue(std::string& out, const Nested<R>& v) {
    WriteValue(out, v.shared());
}
template <class E>
void WriteValue(std::string& out, const std::vector<E>& v) {
    out += '[';
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) out += ',';
        WriteValue(out, v[i]);
    }
    out += ']';
}
template <class E>
void WriteValue(std::string& out, const List<E>& v) {
    if (v)
        WriteValue(out, *v);
    else
        out += "null";
}

// ---- JSON reading ---------------------------------------------------------------------------

struct ReadContext {
    std::string_view record;
    std::string_view key;
    std::string what() const { return std::string(record) + "." + std::string(key); }
};

[[noreturn]] inline void Fail(const ReadContext& at, std::string_view problem) {
    throw RecordReadError(at.what() + ": " + std::string(problem));
}

// The common cases are decided here; everything else (conversions and errors, which name the
// member) goes through the shared helpers.
inline void ReadValue(nlohmann::json& j, std::int32_t& v, const ReadContext& at) {
    if (j.is_number_unsigned()) {
        auto u = j.get_ref<const nlohmann::json::number_unsigned_t&>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            v = static_cast<std::int32_t>(u);
            return;
        }
    } else if (j.is_number_integer()) {
        auto i = j.get_ref<const nlohmann::json::number_integer_t&>();
        if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max()) {
            v = static_cast<std::int32_t>(i);
            return;
        }
    }
    v = Engine::Io::ReadInt32(j, at.what());
}
inline void ReadValue(nlohmann::json& j, std::int64_t& v, const ReadContext& at) {
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        v = j.get_ref<const nlohmann::json::number_integer_t&>();
        return;
    }
    if (j.is_number_unsigned()) {
        auto u = j.get_ref<const nlohmann::json::number_unsigned_t&>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            v = static_cast<std::int64_t>(u);
            return;
        }
    }
    v = Engine::Io::ReadInt64(j, at.what());
}
inline void ReadValue(nlohmann::json& j, bool& v, const ReadContext& at) {
    if (j.is_boolean())
        v = j.get_ref<const nlohmann::json::boolean_t&>();
    else
        v = Engine::Io::ReadBool(j, at.what());
}
inline void ReadValue(nlohmann::json& j, double& v, const ReadContext& at) {
    if (j.is_number_float())
        v = j.get_ref<const nlohmann::json::number_float_t&>();
    else
        v = Engine::Io::ReadDouble(j, at.what());
}
inline void ReadValue(nlohmann::json& j, DateTime& v, const ReadContext& at) {
    if (!j.is_string()) Fail(at, j.is_null() ? "null where a date-time is required" : "expected a date-time text");
    auto parsed = DateTime::ParseIso8601(j.get_ref<const std::string&>());
    if (!parsed) Fail(at, "not an ISO 8601 date-time: " + j.get_ref<const std::string&>());
    v = *parsed;
}
inline void ReadValue(nlohmann::json& j, Text& v, const ReadContext& at) {
    if (j.is_null())
        v.reset();
    else if (j.is_string())
        v = std::move(j.get_ref<std::string&>());
    else
        Fail(at, std::string("expected a text, found ") + j.type_name());
}
inline void ReadValue(nlohmann::json& j, JsonValue& v, const ReadContext& at) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (Engine::Io::JsonDepth(j) > Engine::Io::kMaxJsonDepth) Fail(at, "value nested too deeply");
    v = std::make_shared<const nlohmann::json>(std::move(j));
}
template <StringEnum E>
void ReadValue(nlohmann::json& j, E& v, const ReadContext& at) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        for (const auto& m : EnumTraits<E>::members)
            if (s == m.wire || s == m.name) {
                v = m.value;
                return;
            }
        Fail(at, "\"" + s + "\" names no member");
    }
    if (j.is_null()) Fail(at, "null where an enum is required");
    std::int32_t number = 0;
    ReadValue(j, number, at);
    v = static_cast<E>(number);
}
template <class T>
void ReadValue(nlohmann::json& j, std::optional<T>& v, const ReadContext& at) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    T value{};
    ReadValue(j, value, at);
    v = std::move(value);
}
template <IsRecord R>
void ReadValue(nlohmann::json& j, std::shared_ptr<R>& v, const ReadContext& at) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_object()) Fail(at, std::string("expected an object, found ") + j.type_name());
    auto record = std::make_shared<R>();
    record->ReadJson(j);
    v = std::move(record);
}
template <IsRecord R>
void ReadValue(nlohmann::json& j, Nested<R>& v, const ReadContext& at) {
    std::shared_ptr<R> record;
    ReadValue(j, record, at);
    v = std::move(record);
}
template <class E>
void ReadValue(nlohmann::json& j, List<E>& v, const ReadContext& at) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_array()) Fail(at, std::string("expected a list, found ") + j.type_name());
    typename List<E>::Elements elements;
    elements.reserve(j.size());
    for (auto& element : j) {
        ReadValue(element, elements.emplace_back(), at);
    }
    v = List<E>(std::move(elements));
}

} // namespace Detail

template <class R>
std::string Record<R>::ToString() const {
    std::string out = "class ";
    out += R::Name;
    out += " {\n";
    std::apply(
        [&](const auto&... field) {
            auto one = [&](const auto& f) {
                if constexpr (Detail::IsFieldInfo<std::decay_t<decltype(f)>>::value)
                    Detail::AppendMemberText(out, f.name, self().*(f.member));
            };
            (one(field), ...);
        },
        R::Fields());
    out += "}\n";
    return out;
}

template <class R>
void Record<R>::WriteJson(std::string& out) const {
    out += '{';
    bool first = true;
    std::apply(
        [&](const auto&... field) {
            auto one = [&](const auto& f) {
                if (!first) out += ',';
                first = false;
                // keys are our own plain ASCII names: nothing to escape
                out += '"';
                if constexpr (Detail::IsFieldInfo<std::decay_t<decltype(f)>>::value) {
                    out += f.key;
                    out += "\":";
                    Detail::WriteValue(out, self().*(f.member));
                } else {
                    out += f.name;
                    out += "\":";
                    Detail::WriteValue(out, (self().*(f.getter))());
                }
            };
            (one(field), ...);
        },
        R::Fields());
    out += '}';
}

template <class R>
std::string Record<R>::ToJson() const {
    std::string out;
    WriteJson(out);
    return out;
}

template <class R>
bool Record<R>::Equals(const R* input) const {
    if (!input) return false;
    if (input == &self()) return true;
    bool equal = true;
    std::apply(
        [&](const auto&... field) {
            auto one = [&](const auto& f) {
                if constexpr (Detail::IsFieldInfo<std::decay_t<decltype(f)>>::value)
                    return Detail::EqualValue(self().*(f.member), input->*(f.member));
                else
                    return true;
            };
            equal = (one(field) && ...); // stops at the first mismatch
        },
        R::Fields());
    return equal;
}

template <class R>
std::int32_t Record<R>::GetHashCode() const {
    std::uint32_t hash = 41;
    std::apply(
        [&](const auto&... field) {
            auto one = [&](const auto& f) {
                if constexpr (Detail::IsFieldInfo<std::decay_t<decltype(f)>>::value) {
                    if (auto h = Detail::HashValue(self().*(f.member)))
                        hash = hash * 59u + static_cast<std::uint32_t>(*h);
                }
            };
            (one(field), ...);
        },
        R::Fields());
    return static_cast<std::int32_t>(hash);
}

template <class R>
std::shared_ptr<R> Record<R>::Clone() const {
    return std::make_shared<R>(self());
}

template <class R>
void Record<R>::MergeFrom(const R* other) {
    if (!other) return;
    std::apply(
        [&](const auto&... field) {
            auto one = [&](const auto& f) {
                if constexpr (Detail::IsFieldInfo<std::decay_t<decltype(f)>>::value)
                    Detail::MergeValue(self().*(f.member), other->*(f.member));
            };
            (one(field), ...);
        },
        R::Fields());
}

namespace Detail {

// The keyed fields of R sorted by key, each with its reader, so that one ordered walk over an
// object's (sorted) members finds every field with a single comparison per step.
template <class R>
class FieldReaders {
public:
    using Reader = void (*)(R&, nlohmann::json&);
    struct Entry {
        std::string_view key;
        Reader read;
    };

    static const std::vector<Entry>& Sorted() {
        static const std::vector<Entry> table =
            Build(std::make_index_sequence<std::tuple_size_v<decltype(R::Fields())>>{});
        return table;
    }

private:
    template <size_t I>
    static void ReadField(R& record, nlohmann::json& value) {
        static constexpr auto fields = R::Fields();
        const auto& f = std::get<I>(fields);
        ReadValue(value, record.*(f.member), {R::Name, f.key});
    }

    template <size_t... I>
    static std::vector<Entry> Build(std::index_sequence<I...>) {
        static constexpr auto fields = R::Fields();
        std::vector<Entry> table;
        auto add = [&]<size_t J>(std::integral_constant<size_t, J>) {
            if constexpr (IsFieldInfo<std::decay_t<decltype(std::get<J>(fields))>>::value)
                table.push_back({std::get<J>(fields).key, &ReadField<J>});
        };
        (add(std::integral_constant<size_t, I>{}), ...);
        std::sort(table.begin(), table.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
        return table;
    }
};

} // namespace Detail

template <class R>
void Record<R>::ReadJson(nlohmann::json& value) {
    if (!value.is_object())
        Detail::Fail({R::Name, "(record)"}, std::string("expected an object, found ") + value.type_name());
    // the object's members come sorted by key, as the table does: walk both together
    static_assert(std::is_same_v<nlohmann::json::object_t, std::map<std::string, nlohmann::json, std::less<>>>,
                  "the walk relies on objects kept in key order");
    const auto& table = Detail::FieldReaders<R>::Sorted();
    auto& members = value.get_ref<nlohmann::json::object_t&>();
    auto member = members.begin();
    size_t field = 0;
    while (member != members.end() && field < table.size()) {
        int order = std::string_view(member->first).compare(table[field].key);
        if (order == 0) {
            table[field].read(self(), member->second);
            ++member;
            ++field;
        } else if (order < 0) {
            ++member; // a key no member has
        } else {
            ++field; // a member whose key is missing
        }
    }
}

template <class R>
std::shared_ptr<R> Record<R>::FromJsonValue(nlohmann::json& value) {
    if (value.is_null()) return nullptr;
    auto record = std::make_shared<R>();
    record->ReadJson(value);
    return record;
}

template <class R>
std::shared_ptr<R> Record<R>::FromJson(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return nullptr;
    auto value = Engine::Io::ParseJson(text);
    return FromJsonValue(value);
}

} // namespace Quor::Model::Data
