#pragma once
// The run's debug log. Dormant in this build: every entry point returns at once. It keeps its
// label tables and the comma-separated line builder.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "run/constants/ability_type.hpp"
#include "run/constants/character_type.hpp"
#include "run/constants/episode_stage_type.hpp"
#include "run/constants/episode_type.hpp"

namespace kvo::zeph {

class GameDebugUtil {
public:
    GameDebugUtil() = delete;

    // What hit the player.
    enum class DamageType : int32_t {
        BOSS = 0,
        BOSS_PROJECTILE = 1,
        WALKER = 2,
        JUMPER = 3,
        FLYER = 4,
        DANGER = 5,
        OBSTACLE = 6,
    };

    static const std::map<EpisodeType, std::string>& EPISODE_NAMES();
    static const std::map<EpisodeStageType, std::string>& STAGE_NAMES();
    static const std::map<CharacterType, std::string>& CHARACTER_NAMES();
    static const std::map<AbilityType, std::string>& ABILITY_NAMES();

    static void LogStart(EpisodeType /*episode*/, EpisodeStageType /*stage*/, CharacterType /*character*/,
                         int32_t /*level*/, const std::vector<AbilityType>& /*abilities*/) {}
    static void LogMessage(const std::string& /*message*/) {}
    static void LogPlayerHit(DamageType /*damageType*/) {}
    static void LogMinionHit(const std::string& /*message*/) {}
    static void LogInput(const std::string& /*message*/) {}
    static void LogEnd(bool /*win*/, int32_t /*distance*/, int32_t /*pickupBS*/, int32_t /*killsBS*/,
                       int32_t /*xp*/, int32_t /*bossKills*/, int32_t /*walkerKills*/,
                       int32_t /*jumperKills*/, int32_t /*flyerKills*/) {}

    // The line AddValue builds.
    static const std::string& CSV();

private:
    static void Log(const std::string& /*message*/) {}
    static void AddValue(int32_t value);
    static void AddValue(const std::string& value);
};

}  // namespace kvo::zeph
