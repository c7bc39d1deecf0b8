#pragma once
// A field or marker value as a 32-bit float: true 1, false 0, numbers and enumerations by value.
#include <type_traits>

namespace velmo::detail {

template <typename V>
inline constexpr bool kConvertibleToSingle = std::is_arithmetic_v<V> || std::is_enum_v<V>;

template <typename V>
float ToSingle(V value) {
    static_assert(kConvertibleToSingle<V>, "only booleans, numbers and enumerations convert to float");
    if constexpr (std::is_same_v<V, bool>) {
        return value ? 1.0f : 0.0f;
    } else if constexpr (std::is_enum_v<V>) {
        return static_cast<float>(static_cast<std::underlying_type_t<V>>(value));
    } else {
        return static_cast<float>(value);
    }
}

}  // namespace velmo::detail
