#pragma once
// The rarity of a spawn pattern.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class SpawnPatternPriority : int32_t { COMMON = 0, UNCOMMON = 1, RARE = 2 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::SpawnPatternPriority> {
    using E = kvo::zeph::SpawnPatternPriority;
    static constexpr EnumName<E> entries[] = {
        {E::COMMON, "COMMON"}, {E::UNCOMMON, "UNCOMMON"}, {E::RARE, "RARE"}};
};
