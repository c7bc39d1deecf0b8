#pragma once
// Where a package's assets are stored: built in, in a downloadable archive, or streaming (unhandled).
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace velmo {

enum class AssetPackageTypeEnum : int32_t { INTERNAL = 0, EXTERNAL = 1, STREAMING = 2 };

}  // namespace velmo

template <>
struct platform::codec::json::EnumNames<velmo::AssetPackageTypeEnum> {
    using E = velmo::AssetPackageTypeEnum;
    static constexpr EnumName<E> entries[] = {
        {E::INTERNAL, "INTERNAL"}, {E::EXTERNAL, "EXTERNAL"}, {E::STREAMING, "STREAMING"}};
};
