#pragma once
// The kinds of character portrait.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class CharacterPortraitType : int32_t { DEFAULT = 0 };

// Every value, in order.
inline constexpr CharacterPortraitType CHARACTER_PORTRAIT_TYPES[] = {CharacterPortraitType::DEFAULT};

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::CharacterPortraitType> {
    using E = kvo::zeph::CharacterPortraitType;
    static constexpr EnumName<E> entries[] = {{E::DEFAULT, "DEFAULT"}};
};
