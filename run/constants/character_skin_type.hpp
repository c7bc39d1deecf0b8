#pragma once
// How a character skin is obtained.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class CharacterSkinType : int32_t {
    EPISODE = 0,
    BONUS = 1,
    GOLD = 2,
    PREMIUM = 3,
    PREMIUM_MATERIAL = 4
};

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::CharacterSkinType> {
    using E = kvo::zeph::CharacterSkinType;
    static constexpr EnumName<E> entries[] = {{E::EPISODE, "EPISODE"},
                                              {E::BONUS, "BONUS"},
                                              {E::GOLD, "GOLD"},
                                              {E::PREMIUM, "PREMIUM"},
                                              {E::PREMIUM_MATERIAL, "PREMIUM_MATERIAL"}};
};
