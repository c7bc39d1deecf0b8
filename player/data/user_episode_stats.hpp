#pragma once
// The counters of one character in one episode: its stages and the nightmare runs.
#include <cstdint>
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/ordered_map.hpp"
#include "player/data/user_stage_stats.hpp"

namespace kvo::zeph {

class UserEpisodeStats : public velmo::VAbstractDataVO {
public:
    // Stage id → counters, in insertion order.
    platform::base::OrderedMap<std::string, UserStageStats> m_StageStats;
    int64_t NightmarePlayCount = 0;
    int64_t NightmareBossesKilled = 0;
    int32_t BestNightmareScore = 0;

    static void describe(platform::codec::json::Schema<UserEpisodeStats>& s);
};

}  // namespace kvo::zeph
