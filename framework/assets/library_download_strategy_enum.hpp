#pragma once
// How a library handle downloads its packages (both strategies start every package at once).
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace velmo {

enum class LibraryDownloadStrategyEnum : int32_t { IN_PARALLEL = 0, IN_SEQUENCE = 1 };

}  // namespace velmo

template <>
struct platform::codec::json::EnumNames<velmo::LibraryDownloadStrategyEnum> {
    using E = velmo::LibraryDownloadStrategyEnum;
    static constexpr EnumName<E> entries[] = {{E::IN_PARALLEL, "IN_PARALLEL"},
                                              {E::IN_SEQUENCE, "IN_SEQUENCE"}};
};
