#pragma once
// The operation a library handle is running.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace velmo {

enum class LibraryHandleStateEnum : int32_t {
    IDLE = 0,
    IS_DOWNLOADING_TO_DISK = 1,
    IS_LOADING_INTO_MEMORY = 2,
    IS_UNLOADING_FROM_MEMORY = 3,
    IS_DELETING_FROM_DISK = 4
};

}  // namespace velmo

template <>
struct platform::codec::json::EnumNames<velmo::LibraryHandleStateEnum> {
    using E = velmo::LibraryHandleStateEnum;
    static constexpr EnumName<E> entries[] = {{E::IDLE, "IDLE"},
                                              {E::IS_DOWNLOADING_TO_DISK, "IS_DOWNLOADING_TO_DISK"},
                                              {E::IS_LOADING_INTO_MEMORY, "IS_LOADING_INTO_MEMORY"},
                                              {E::IS_UNLOADING_FROM_MEMORY, "IS_UNLOADING_FROM_MEMORY"},
                                              {E::IS_DELETING_FROM_DISK, "IS_DELETING_FROM_DISK"}};
};
