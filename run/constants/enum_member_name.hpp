#pragma once
// The member name of an enumeration value, as error and log texts print it; a value without a
// member prints as its number.
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

template <platform::codec::json::NamedEnum E>
std::string EnumMemberName(E value) {
    if (auto name = platform::codec::json::enumName(value)) return std::string(*name);
    return std::to_string(static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value)));
}

}  // namespace kvo::zeph
