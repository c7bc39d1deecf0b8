#pragma once
// The playable characters.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class CharacterType : int32_t { NUBBO = 0, GRUMO = 1, VESKA = 2 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::CharacterType> {
    using E = kvo::zeph::CharacterType;
    static constexpr EnumName<E> entries[] = {{E::NUBBO, "NUBBO"}, {E::GRUMO, "GRUMO"}, {E::VESKA, "VESKA"}};
};
