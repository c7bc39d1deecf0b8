#pragma once
// The fixed enumeration-to-id tables of the constants classes: pairs in insertion order, walked
// from the first entry.
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "run/constants/enum_member_name.hpp"

namespace kvo::zeph::detail {

template <typename E, std::size_t N>
using IdMap = std::array<std::pair<E, const char*>, N>;

// The id stored under the value; a value that is not in the table fails.
template <typename E, std::size_t N>
std::string IdForValue(const IdMap<E, N>& map, E value) {
    for (const auto& [key, id] : map) {
        if (key == value) return id;
    }
    throw std::out_of_range("The given key '" + EnumMemberName(value) +
                            "' was not present in the dictionary.");
}

// The first value whose id equals the text (ordinal comparison); no match fails.
template <typename E, std::size_t N>
E ValueForId(const IdMap<E, N>& map, std::string_view id, std::string_view mapName) {
    for (const auto& [key, entry] : map) {
        if (id == entry) return key;
    }
    throw std::invalid_argument("Sequence contains no matching element: no entry of " + std::string(mapName) +
                                " has the id \"" + std::string(id) + "\"");
}

}  // namespace kvo::zeph::detail
