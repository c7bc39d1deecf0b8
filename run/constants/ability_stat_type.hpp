#pragma once
// The stat an ability's levels raise.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class AbilityStatType : int32_t { DURATION = 0, DAMAGE = 1, HEAL = 2 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::AbilityStatType> {
    using E = kvo::zeph::AbilityStatType;
    static constexpr EnumName<E> entries[] = {
        {E::DURATION, "DURATION"}, {E::DAMAGE, "DAMAGE"}, {E::HEAL, "HEAL"}};
};
