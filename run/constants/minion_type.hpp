#pragma once
// The minion kinds.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class MinionType : int32_t { WALKER = 0, FLYER = 1, JUMPER = 2 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::MinionType> {
    using E = kvo::zeph::MinionType;
    static constexpr EnumName<E> entries[] = {
        {E::WALKER, "WALKER"}, {E::FLYER, "FLYER"}, {E::JUMPER, "JUMPER"}};
};
