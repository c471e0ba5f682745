#pragma once
// The card-side convention that every card-carrying record repeats as its nested FrontSideEnum.

#include <array>
#include <cstdint>

#include "api/records/Record.h"

namespace Quor::Model::Data {

// 0, the value of a side never set, names no member.
enum class FrontSide : std::int32_t { A = 1, B = 2 };

template <>
struct EnumTraits<FrontSide> {
    static constexpr std::array members{EnumMember<FrontSide>{FrontSide::A, "A", "side_a"},
                                        EnumMember<FrontSide>{FrontSide::B, "B", "side_b"}};
};

} // namespace Quor::Model::Data
