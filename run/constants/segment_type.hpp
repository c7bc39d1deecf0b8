#pragma once
// How a track segment lays its spline points.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class SegmentType : int32_t { LINE = 0, SPLINE = 1 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::SegmentType> {
    using E = kvo::zeph::SegmentType;
    static constexpr EnumName<E> entries[] = {{E::LINE, "LINE"}, {E::SPLINE, "SPLINE"}};
};
