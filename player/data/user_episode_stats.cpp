/*
 * Maps one episode's stage map and nightmare counters to one-letter JSON keys; changing a key
 * would leave values in existing JSON unread by this schema.
 */
#include "player/data/user_episode_stats.hpp"

namespace kvo::zeph {

void UserEpisodeStats::describe(platform::codec::json::Schema<UserEpisodeStats>& s) {
    s.field("m_StageStats", &UserEpisodeStats::m_StageStats).key("S");
    s.field("NightmarePlayCount", &UserEpisodeStats::NightmarePlayCount).key("P");
    s.field("NightmareBossesKilled", &UserEpisodeStats::NightmareBossesKilled).key("K");
    s.field("BestNightmareScore", &UserEpisodeStats::BestNightmareScore).key("B");
}

}  // namespace kvo::zeph
