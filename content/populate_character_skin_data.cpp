/*
 * Builds ten skins for each character and appends them in a fixed order: episode, bonus, gold,
 * then studio glow. Skin fills the fields they all have, and the callers add asset names where the
 * kind needs them. Ids and text keys are joined from the character's spellings, the kind and a
 * number. The character records list the same ids, so both sides must keep one pattern.
 */
#include "content/populate_character_skin_data.hpp"

#include <string>

#include "run/definitions/character_skin_definition.hpp"

namespace kvo::zeph {

namespace {

struct CharacterNames {
    CharacterType type;
    const char* name;   // "Nubbo"
    const char* upper;  // "NUBBO"
    const char* lower;  // "nubbo"
};

constexpr CharacterNames CHARACTERS[] = {
    {CharacterType::NUBBO, "Nubbo", "NUBBO", "nubbo"},
    {CharacterType::GRUMO, "Grumo", "GRUMO", "grumo"},
    {CharacterType::VESKA, "Veska", "VESKA", "veska"},
};

constexpr int32_t EPISODE_SKIN_COST = 5000;
constexpr int32_t BONUS_SKIN_COST = 7500;
constexpr int32_t GOLD_SKIN_COST = 80000;
// Goes through the same cost argument as the other prices, though this one is an amount of Ink.
constexpr int32_t STUDIO_GLOW_INK_COST = 200;

// Leaves AssetLibrary, ModelTemplateID and MaterialID at their defaults; a caller that needs one
// sets it on the returned record. The two strings are taken by value and moved in, which saves a
// copy.
std::shared_ptr<CharacterSkinDefinition> Skin(CharacterType character, CharacterSkinType type, std::string id,
                                              std::string nameKey, int32_t cost) {
    auto skin = std::make_shared<CharacterSkinDefinition>();
    skin->Character = character;
    skin->Type = type;
    skin->ID = std::move(id);
    skin->NameKey = std::move(nameKey);
    skin->SetCost(cost);
    return skin;
}

// The episode and bonus skins replace the body model with their own template.
void AppendModelSkins(std::vector<std::shared_ptr<CharacterSkinDefinition>>& target, const CharacterNames& c,
                      CharacterSkinType type, const std::string& kind, const std::string& kindName,
                      int32_t cost) {
    // Any type other than EPISODE gets the BONUS text key, so a third model kind would need its
    // own case here.
    const std::string upperKind = type == CharacterSkinType::EPISODE ? "EPISODE" : "BONUS";
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        // For Grumo's third bonus skin this gives the id "grumo_bonus_3" and the key
        // "CP_CHARACTER_SKIN_GRUMO_BONUS_3"; the library is then
        // "LibraryGPCharacterGrumoSkinBonus3" and the template "GrumoSkinBonus3.template".
        auto skin = Skin(c.type, type, std::string(c.lower) + "_" + kind + "_" + n,
                         "CP_CHARACTER_SKIN_" + std::string(c.upper) + "_" + upperKind + "_" + n, cost);
        skin->AssetLibrary = "LibraryGPCharacter" + std::string(c.name) + "Skin" + kindName + n;
        skin->ModelTemplateID = std::string(c.name) + "Skin" + kindName + n + ".template";
        target.push_back(skin);
    }
}

}  // namespace

void PopulateCharacterSkinData::Populate(std::vector<std::shared_ptr<CharacterSkinDefinition>>& target) {
    for (const CharacterNames& c : CHARACTERS) {
        AppendModelSkins(target, c, CharacterSkinType::EPISODE, "episode", "Episode", EPISODE_SKIN_COST);
        AppendModelSkins(target, c, CharacterSkinType::BONUS, "bonus", "Bonus", BONUS_SKIN_COST);
        // The gold skin gets the shared gold look and carries no asset of its own.
        target.push_back(Skin(c.type, CharacterSkinType::GOLD, std::string(c.lower) + "_gold",
                              "CP_CHARACTER_SKIN_" + std::string(c.upper) + "_GOLD", GOLD_SKIN_COST));
        // Every character's studio glow uses the one ink material.
        auto glow = Skin(c.type, CharacterSkinType::PREMIUM_MATERIAL, std::string(c.lower) + "_studio_glow",
                         "CP_CHARACTER_SKIN_STUDIO_GLOW", STUDIO_GLOW_INK_COST);
        // Set by hand because the names contain Nubbo for all three characters and can't be joined
        // from c.name.
        glow->AssetLibrary = "LibraryGPCharacterNubboSkinInk";
        glow->MaterialID = "NubboSkinInk.mat";
        target.push_back(glow);
    }
}

}  // namespace kvo::zeph
