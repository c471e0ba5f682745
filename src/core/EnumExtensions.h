#pragma once
// Names, descriptions and iteration of enumerations. C++ has no reflection, so an enumeration
// that uses these declares its members once by specialising EnumMembers<E>.

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Quor::Core::Extensions {

template <class E>
struct EnumMember {
    E value;
    std::string_view name;
    std::string_view description; // empty: the member has no description
};

// Specialise with `static std::span<const EnumMember<E>> Get();` listing every member in order.
template <class E>
struct EnumMembers;

struct EnumExtensions {
    EnumExtensions() = delete;

    // The member's description, else its name; throws std::invalid_argument for an undeclared value.
    template <class E>
    static std::string GetEnumDescription(E value) {
        for (const auto& member : EnumMembers<E>::Get())
            if (member.value == value)
                return std::string(member.description.empty() ? member.name : member.description);
        throw std::invalid_argument("value is not a declared member of the enumeration");
    }

    // Calls `respEnum` with every member, in declaration order.
    template <class E, class F>
    static void For(F&& respEnum) {
        for (const auto& member : EnumMembers<E>::Get()) respEnum(member.value);
    }
};

} // namespace Quor::Core::Extensions
