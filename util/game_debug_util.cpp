/*
 * Holds display names for episodes, stages, characters and abilities, and builds one
 * comma-separated line. The name tables are fixed, while the line is shared state that grows with
 * each AddValue until the reset hook clears it.
 */
#include "util/game_debug_util.hpp"

#include "platform/core/reset.hpp"

namespace kvo::zeph {

namespace {

uint32_t s_GameID = 0;
std::string s_CSV;

PLATFORM_RESET_HOOK(kvoZephGameDebugUtil) {
    s_GameID = 0;
    s_CSV.clear();
}

}  // namespace

// The table is created on the first call and lives until the program ends, so callers may keep the
// reference. The other name tables work the same way.
const std::map<EpisodeType, std::string>& GameDebugUtil::EPISODE_NAMES() {
    static const std::map<EpisodeType, std::string> names = {{EpisodeType::PIRATE, "1 Pirate"},
                                                             {EpisodeType::CITY, "2 City"},
                                                             {EpisodeType::JUNKYARD, "3 Junkyard"},
                                                             {EpisodeType::LIBRARY, "4 Library"}};
    return names;
}

const std::map<EpisodeStageType, std::string>& GameDebugUtil::STAGE_NAMES() {
    using S = EpisodeStageType;
    static const std::map<EpisodeStageType, std::string> names = {
        {S::STAGE_1, "Act I"},  {S::STAGE_2, "Act II"}, {S::STAGE_3, "Act III"},    {S::STAGE_4, "Act IV"},
        {S::STAGE_5, "Act V"},  {S::STAGE_6, "Act VI"}, {S::STAGE_7, "Act VII"},    {S::STAGE_8, "Act VIII"},
        {S::STAGE_9, "Act IX"}, {S::STAGE_10, "Act X"}, {S::NIGHTMARE, "Nightmare"}};
    return names;
}

// The map is const, so look names up with find or at; operator[] does not compile on it.
const std::map<CharacterType, std::string>& GameDebugUtil::CHARACTER_NAMES() {
    static const std::map<CharacterType, std::string> names = {
        {CharacterType::NUBBO, "Nubbo"}, {CharacterType::GRUMO, "Grumo"}, {CharacterType::VESKA, "Veska"}};
    return names;
}

const std::map<AbilityType, std::string>& GameDebugUtil::ABILITY_NAMES() {
    static const std::map<AbilityType, std::string> names = {
        {AbilityType::MAGNET, "Magnet"}, {AbilityType::SHIELD, "Shield"},   {AbilityType::BOMB, "Bomb"},
        {AbilityType::DAZE, "Daze"},     {AbilityType::FORTUNE, "Fortune"}, {AbilityType::HEAL, "Heal"}};
    return names;
}

// Refers to the live line, so later AddValue calls show through it; copy the string to keep a
// snapshot.
const std::string& GameDebugUtil::CSV() {
    return s_CSV;
}

void GameDebugUtil::AddValue(int32_t value) {
    // The converted text selects the string overload, so numbers follow the same comma rule.
    AddValue(std::to_string(value));
}

void GameDebugUtil::AddValue(const std::string& value) {
    // The comma goes before a value, never after it, so 3 and then "ok" give "3,ok" with no
    // trailing comma.
    if (!s_CSV.empty()) s_CSV += ",";
    s_CSV += value;
}

}  // namespace kvo::zeph
