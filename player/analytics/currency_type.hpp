#pragma once
// The kind of a currency in analytics payloads: Vuzez Edir is GRIND, Ink is PREMIUM.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class CurrencyType : int32_t { GRIND = 0, PREMIUM = 1, PREMIUM_GRIND = 2 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::CurrencyType> {
    using E = kvo::zeph::CurrencyType;
    static constexpr EnumName<E> entries[] = {
        {E::GRIND, "GRIND"}, {E::PREMIUM, "PREMIUM"}, {E::PREMIUM_GRIND, "PREMIUM_GRIND"}};
};
