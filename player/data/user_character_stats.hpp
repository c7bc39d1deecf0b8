#pragma once
// The counters of one character: its episodes, jumps and time records.
#include <cstdint>
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/ordered_map.hpp"
#include "player/data/user_episode_stats.hpp"

namespace kvo::zeph {

class UserCharacterStats : public velmo::VAbstractDataVO {
public:
    // Episode id → counters, in insertion order.
    platform::base::OrderedMap<std::string, UserEpisodeStats> m_EpisodeStats;
    int64_t JumpCount = 0;
    int32_t MostSecondsWithoutChangingLanes = 0;
    int32_t MostSecondsWithoutJumping = 0;

    static void describe(platform::codec::json::Schema<UserCharacterStats>& s);
};

}  // namespace kvo::zeph
