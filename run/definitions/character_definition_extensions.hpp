#pragma once
// A character's hit points, skins, gold skin reward and next level unlock, in the light of the
// player record.
#include <cstdint>
#include <string>
#include <vector>

#include "run/constants/episode_type.hpp"
#include "run/definitions/character_definition.hpp"

namespace kvo::zeph {

class CharacterDefinitionExtensions {
public:
    CharacterDefinitionExtensions() = delete;

    // BaseHitPoints + HitPointsIncrease × (level div XPInterval), truncating; an XPInterval of 0
    // gives no increase.
    static int32_t GetHitPoints(const CharacterDefinition& character, int32_t level);
    // The skin earned in the episode; an episode without one fails.
    static std::string GetEpisodeSkinID(const CharacterDefinition& character, EpisodeType episode);
    // A new list: the default look (an empty id), then the episode skins in map order, the bonus
    // skins, the gold skin, the premium skins and the premium material skins.
    static std::vector<std::string> GetAllSkinIDs(const CharacterDefinition& character);
    // Gives the gold skin once the character has travelled far enough over all its runs; false
    // when it is owned already or the distance is short.
    static bool CheckGoldSkinRequirement(const CharacterDefinition& character);
    // The first unlock above the level (a hit-point increase at every multiple of XPInterval up
    // to CharacterMaxLevel, or a bonus skin) with its copy text; −1 and an empty text, with a
    // warning, when none is left. At or above CharacterMaxLevel, or with an XPInterval below 1
    // (content error), it fails.
    static void GetNextUnlockDetails(const CharacterDefinition& character, int32_t currentLevel,
                                     int32_t& nextUnlockLevel, std::string& nextUnlockName);
};

}  // namespace kvo::zeph
