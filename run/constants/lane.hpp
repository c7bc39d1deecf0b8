#pragma once
// The three lanes of the track.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class Lane : int32_t { LEFT = 0, MIDDLE = 1, RIGHT = 2 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::Lane> {
    using E = kvo::zeph::Lane;
    static constexpr EnumName<E> entries[] = {{E::LEFT, "LEFT"}, {E::MIDDLE, "MIDDLE"}, {E::RIGHT, "RIGHT"}};
};
