#pragma once
// How hard a boss attack is.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class AttackIntensity : int32_t { EASY = 0, MEDIUM = 1, HARD = 2, NIGHTMARE = 3 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::AttackIntensity> {
    using E = kvo::zeph::AttackIntensity;
    static constexpr EnumName<E> entries[] = {
        {E::EASY, "EASY"}, {E::MEDIUM, "MEDIUM"}, {E::HARD, "HARD"}, {E::NIGHTMARE, "NIGHTMARE"}};
};
