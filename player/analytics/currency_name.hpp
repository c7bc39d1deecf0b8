#pragma once
// The currencies as analytics payloads name them.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class CurrencyName : int32_t { VUZEZ_EDIR = 0, INK = 1 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::CurrencyName> {
    using E = kvo::zeph::CurrencyName;
    static constexpr EnumName<E> entries[] = {{E::VUZEZ_EDIR, "VUZEZ_EDIR"}, {E::INK, "INK"}};
};
