/*
 * Maps one stage's counters to JSON keys of one or two letters. The keys need to be unique only
 * within this object: K counts minions here but bosses in the enclosing episode.
 */
#include "player/data/user_stage_stats.hpp"

namespace kvo::zeph {

void UserStageStats::describe(platform::codec::json::Schema<UserStageStats>& s) {
    s.field("Wins", &UserStageStats::Wins).key("W");
    s.field("Losses", &UserStageStats::Losses).key("L");
    s.field("DistanceTravelled", &UserStageStats::DistanceTravelled).key("M");
    // The four damage counters share a leading D, so the second letter tells them apart.
    s.field("DamageDealt", &UserStageStats::DamageDealt).key("DD");
    s.field("DamageReceived", &UserStageStats::DamageReceived).key("DR");
    s.field("DamageBlocked", &UserStageStats::DamageBlocked).key("DB");
    s.field("DamageHealed", &UserStageStats::DamageHealed).key("DH");
    s.field("AbilitiesUsed", &UserStageStats::AbilitiesUsed).key("A");
    s.field("MinionsKilled", &UserStageStats::MinionsKilled).key("K");
    s.field("WeaponsThrown", &UserStageStats::WeaponsThrown).key("T");
    s.field("SecondsInLane", &UserStageStats::SecondsInLane).key("S");
}

}  // namespace kvo::zeph
