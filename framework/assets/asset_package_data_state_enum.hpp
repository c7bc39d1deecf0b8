#pragma once
// How far a package is available: not at all, on disk, or loaded into memory.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace velmo {

enum class AssetPackageDataStateEnum : int32_t { NONE = 0, ON_DISK = 1, IN_MEMORY = 2 };

}  // namespace velmo

template <>
struct platform::codec::json::EnumNames<velmo::AssetPackageDataStateEnum> {
    using E = velmo::AssetPackageDataStateEnum;
    static constexpr EnumName<E> entries[] = {
        {E::NONE, "NONE"}, {E::ON_DISK, "ON_DISK"}, {E::IN_MEMORY, "IN_MEMORY"}};
};
