#pragma once
// The kinds of cosmetic a character can wear.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class CosmeticCategory : int32_t { HAT = 0, EFFECT = 1 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::CosmeticCategory> {
    using E = kvo::zeph::CosmeticCategory;
    static constexpr EnumName<E> entries[] = {{E::HAT, "HAT"}, {E::EFFECT, "EFFECT"}};
};
