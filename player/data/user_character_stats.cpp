/*
 * Maps one character's counters to JSON, using one- or two-letter keys to keep the text short; the
 * per-episode counters are nested under "S" as a map.
 */
#include "player/data/user_character_stats.hpp"

namespace kvo::zeph {

void UserCharacterStats::describe(platform::codec::json::Schema<UserCharacterStats>& s) {
    s.field("m_EpisodeStats", &UserCharacterStats::m_EpisodeStats).key("S");
    s.field("JumpCount", &UserCharacterStats::JumpCount).key("J");
    s.field("MostSecondsWithoutChangingLanes", &UserCharacterStats::MostSecondsWithoutChangingLanes)
        .key("WC");
    s.field("MostSecondsWithoutJumping", &UserCharacterStats::MostSecondsWithoutJumping).key("WJ");
}

}  // namespace kvo::zeph
