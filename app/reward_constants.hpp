/*
 * Groups the reward kinds and the string ids of single rewards in a class that cannot be
 * instantiated, and lists a JSON name for each kind.
 */
#pragma once
// Kinds and ids of the rewards that ZEPHApplication::GrantReward hands out.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

class RewardConstants {
public:
    RewardConstants() = delete;

    enum class RewardType : int32_t { Currencies = 0, Skins = 1, ServerGifts = 2 };

    // Currencies.
    static constexpr const char* VUZEZ_EDIR = "vuzez_edir";
    static constexpr const char* INK = "ink";
    static constexpr const char* ENERGY = "energy";
    // Server gifts.
    static constexpr const char* ENERGY_TIMER_RESET = "energy_timer_reset";
};

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::RewardConstants::RewardType> {
    using E = kvo::zeph::RewardConstants::RewardType;
    // A kind added to RewardType needs its own entry here, since the names are written out by
    // hand.
    static constexpr EnumName<E> entries[] = {
        {E::Currencies, "Currencies"}, {E::Skins, "Skins"}, {E::ServerGifts, "ServerGifts"}};
};
