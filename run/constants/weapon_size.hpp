#pragma once
// The sizes of a thrown weapon.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class WeaponSize : int32_t { SMALL = 0, MEDIUM = 1, LARGE = 2 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::WeaponSize> {
    using E = kvo::zeph::WeaponSize;
    static constexpr EnumName<E> entries[] = {
        {E::SMALL, "SMALL"}, {E::MEDIUM, "MEDIUM"}, {E::LARGE, "LARGE"}};
};
