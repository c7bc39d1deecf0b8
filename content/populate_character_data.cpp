/*
 * Builds one record per playable character from a small table and appends it to the caller's list.
 * The table holds only what differs, namely the type, three spellings of the name, the unlock cost
 * and the hit point numbers. Text keys, asset names and skin ids are put together from those
 * spellings, and the remaining stats are the same for all three.
 */
#include "content/populate_character_data.hpp"

#include <string>

#include "run/constants/episode_constants.hpp"
#include "run/definitions/character_definition.hpp"

namespace kvo::zeph {

namespace {

// The three spellings must stay the same word: upper goes into text keys, name into asset names
// and lower into skin ids.
struct CharacterRow {
    CharacterType type;
    const char* name;   // "Nubbo"
    const char* upper;  // "NUBBO"
    const char* lower;  // "nubbo"
    int32_t unlockCost;
    bool hasNegativeTrait;
    int32_t baseHitPoints;
    int32_t hitPointsIncrease;
};

constexpr CharacterRow CHARACTERS[] = {
    {CharacterType::NUBBO, "Nubbo", "NUBBO", "nubbo", 0, false, 12, 2},
    {CharacterType::GRUMO, "Grumo", "GRUMO", "grumo", 7500, true, 12, 2},
    {CharacterType::VESKA, "Veska", "VESKA", "veska", 7500, true, 8, 1},
};

// The position here sets the number in the skin id: PIRATE gives 1, CITY 2, JUNKYARD 3 and LIBRARY
// 4. Reordering would tie episodes to other skins.
constexpr EpisodeType EPISODE_ORDER[] = {EpisodeType::PIRATE, EpisodeType::CITY, EpisodeType::JUNKYARD,
                                         EpisodeType::LIBRARY};

}  // namespace

void PopulateCharacterData::Populate(std::vector<std::shared_ptr<CharacterDefinition>>& target) {
    for (const CharacterRow& row : CHARACTERS) {
        const std::string name = row.name;
        const std::string upper = row.upper;
        const std::string lower = row.lower;
        auto character = std::make_shared<CharacterDefinition>();
        character->Type = row.type;
        character->SetUnlockCost(row.unlockCost);
        character->NameKey = "CP_CHARACTER_NAME_" + upper;
        character->DescriptionKey = "CP_CHARACTER_DESCRIPTION_" + upper;
        character->PositiveTraitKey = "CP_CHARACTER_POSITIVE_TRAIT_" + upper;
        // Nubbo has no negative trait, so his key keeps its default value.
        if (row.hasNegativeTrait) character->NegativeTraitKey = "CP_CHARACTER_NEGATIVE_TRAIT_" + upper;
        character->VisualTemplateID = "Visual_Character_" + name + ".template";
        character->CharacterAssetLibrary = "LibraryGPCharacter" + name;
        character->CharacterUIAssetLibrary = "LibraryGPCharacter" + name + "UIAssets";
        character->CharacterUIAssetLookup = "LibraryGPCharacter" + name + "UIAssets_VUSpriteLookup.template";
        character->CharacterPortraitIconName = "CharacterPortraitIcon" + name;
        character->CharacterPortraitIconNameHurt = "CharacterPortraitIcon" + name + "_Hurt";
        for (size_t i = 0; i < std::size(EPISODE_ORDER); ++i) {
            // Keyed by the episode's id, not its index. For Grumo and CITY, i is 1 and the value
            // is "grumo_episode_2".
            character->EpisodeSkinIDs.set(EpisodeConstants::GetIDForType(EPISODE_ORDER[i]),
                                          lower + "_episode_" + std::to_string(i + 1));
        }
        // These ids are spelled out here and again where the skins are built, so a change of
        // pattern or count has to be made in both places.
        for (int i = 1; i <= 4; ++i) character->BonusSkinIDs.push_back(lower + "_bonus_" + std::to_string(i));
        character->GoldSkinID = lower + "_gold";
        character->PremiumMaterialSkinIDs.push_back(lower + "_studio_glow");
        character->BaseHitPoints = row.baseHitPoints;
        character->HitPointsIncrease = row.hitPointsIncrease;
        character->PreGameBoostHealthBonus = 4;
        character->JumpDamage = 1;
        character->StompDamage = 3;
        target.push_back(character);
    }
}

}  // namespace kvo::zeph
