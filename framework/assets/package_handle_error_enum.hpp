#pragma once
// The last failure of a package handle.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace velmo {

enum class PackageHandleErrorEnum : int32_t {
    NONE = 0,
    DOWNLOAD_TO_DISK = 1,
    LOAD_INTO_MEMORY = 2,
    DELETE_FROM_DISK = 3
};

}  // namespace velmo

template <>
struct platform::codec::json::EnumNames<velmo::PackageHandleErrorEnum> {
    using E = velmo::PackageHandleErrorEnum;
    static constexpr EnumName<E> entries[] = {{E::NONE, "NONE"},
                                              {E::DOWNLOAD_TO_DISK, "DOWNLOAD_TO_DISK"},
                                              {E::LOAD_INTO_MEMORY, "LOAD_INTO_MEMORY"},
                                              {E::DELETE_FROM_DISK, "DELETE_FROM_DISK"}};
};
