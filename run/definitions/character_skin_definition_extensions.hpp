#pragma once
// Whether a character skin is locked for the player, what unlocks it and its requirement text.
#include <cstdint>
#include <string>

#include "run/definitions/character_skin_definition.hpp"

namespace kvo::zeph {

class CharacterSkinDefinitionExtensions {
public:
    CharacterSkinDefinitionExtensions() = delete;

    // False when the player owns the skin, else not IsAvailable.
    static bool IsLocked(const CharacterSkinDefinition& skin);
    // EPISODE and BONUS by their rules, GOLD never (it is only given), PREMIUM and
    // PREMIUM_MATERIAL always; another type fails.
    static bool IsAvailable(const CharacterSkinDefinition& skin);
    // Whether the player record made the episode skin available to the skin's character.
    static bool IsEpisodeSkinAvailable(const CharacterSkinDefinition& skin);
    // Whether the character's level has reached the skin's unlock level.
    static bool IsBonusSkinAvailable(const CharacterSkinDefinition& skin);
    // The unlock level of the skin's place among its character's bonus skins; a skin without
    // one logs an error and gives 2147483647, a level no character reaches.
    static int32_t GetUnlockLevel(const CharacterSkinDefinition& skin);
    // By type: the episode, level or distance requirement, or the empty text for PREMIUM;
    // another type fails.
    static std::string GetRequirementText(const CharacterSkinDefinition& skin);
    static std::string GetEpisodeRequirementText(const CharacterSkinDefinition& skin);
    static std::string GetLevelRequirementText(const CharacterSkinDefinition& skin);
    static std::string GetStatRequirementText(const CharacterSkinDefinition& skin);
};

}  // namespace kvo::zeph
