#pragma once
// The goals of a stage (flag values).
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class EpisodeGoal : int32_t { WIN = 1, VUZEZ_EDIR = 2, NO_DAMAGE = 4 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::EpisodeGoal> {
    using E = kvo::zeph::EpisodeGoal;
    static constexpr EnumName<E> entries[] = {
        {E::WIN, "WIN"}, {E::VUZEZ_EDIR, "VUZEZ_EDIR"}, {E::NO_DAMAGE, "NO_DAMAGE"}};
};
