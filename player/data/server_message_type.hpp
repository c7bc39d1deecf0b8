#pragma once
// What a server message does when claimed.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class ServerMessageType : int32_t { AWARD_VUZEZ_EDIR = 0 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::ServerMessageType> {
    using E = kvo::zeph::ServerMessageType;
    static constexpr EnumName<E> entries[] = {{E::AWARD_VUZEZ_EDIR, "AWARD_VUZEZ_EDIR"}};
};
