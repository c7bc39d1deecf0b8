#pragma once
// The run counters of one character in one stage of one episode.
#include <cstdint>
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/ordered_map.hpp"

namespace kvo::zeph {

class UserStageStats : public velmo::VAbstractDataVO {
public:
    using CountMap = platform::base::OrderedMap<std::string, int64_t>;

    int64_t Wins = 0;
    int64_t Losses = 0;
    int64_t DistanceTravelled = 0;
    int64_t DamageDealt = 0;
    int64_t DamageReceived = 0;
    int64_t DamageBlocked = 0;
    int64_t DamageHealed = 0;
    // Ability member name → uses.
    CountMap AbilitiesUsed;
    // Minion id → kills.
    CountMap MinionsKilled;
    // Weapon size id → throws.
    CountMap WeaponsThrown;
    // Lane name (LEFT, MIDDLE, RIGHT) → seconds.
    CountMap SecondsInLane;

    static void describe(platform::codec::json::Schema<UserStageStats>& s);
};

}  // namespace kvo::zeph
