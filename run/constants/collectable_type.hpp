#pragma once
// What a collectable drop gives.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class CollectableType : int32_t { WEAPON_UNLOCK = 0 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::CollectableType> {
    using E = kvo::zeph::CollectableType;
    static constexpr EnumName<E> entries[] = {{E::WEAPON_UNLOCK, "WEAPON_UNLOCK"}};
};
