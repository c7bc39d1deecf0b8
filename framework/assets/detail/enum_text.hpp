#pragma once
// The member name of an asset enumeration value, for messages; the number when it has none.
#include <string>
#include <type_traits>

#include "platform/codec/json/enum_names.hpp"

namespace velmo::detail {

template <platform::codec::json::NamedEnum E>
std::string EnumText(E value) {
    if (auto name = platform::codec::json::enumName(value)) return std::string(*name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

}  // namespace velmo::detail
