#pragma once
// The amounts a Vuzez Edir pickup may carry.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class VuzezEdirType : int32_t { X1 = 1, X2 = 2, X4 = 4, X6 = 6 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::VuzezEdirType> {
    using E = kvo::zeph::VuzezEdirType;
    static constexpr EnumName<E> entries[] = {{E::X1, "X1"}, {E::X2, "X2"}, {E::X4, "X4"}, {E::X6, "X6"}};
};
