#pragma once
// What an in-app product sells. BACON is the old name of Vuzez Edir; 0 has no name.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class IAPProductType : int32_t { INK = 1, BACON = 2, BUNDLE = 3 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::IAPProductType> {
    using E = kvo::zeph::IAPProductType;
    static constexpr EnumName<E> entries[] = {{E::INK, "INK"}, {E::BACON, "BACON"}, {E::BUNDLE, "BUNDLE"}};
};
