#pragma once
// The worlds, one episode each.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class EpisodeType : int32_t { PIRATE = 0, CITY = 1, JUNKYARD = 2, LIBRARY = 3 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::EpisodeType> {
    using E = kvo::zeph::EpisodeType;
    static constexpr EnumName<E> entries[] = {
        {E::PIRATE, "PIRATE"}, {E::CITY, "CITY"}, {E::JUNKYARD, "JUNKYARD"}, {E::LIBRARY, "LIBRARY"}};
};
