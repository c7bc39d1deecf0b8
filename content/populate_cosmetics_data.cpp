/*
 * Fills the cosmetics record with its price tiers and then with its hats and effects, and finally
 * lets the record process the finished lists. The small helpers build on each other: Vampire calls
 * Seasonal, which calls Cosmetic, and each adds the fields its kind needs. Filmstrip stands apart,
 * because its items are rewards with no price or season. Items refer to tiers and to each other by
 * id string, so an id must be spelled the same wherever it appears.
 */
#include "content/populate_cosmetics_data.hpp"

#include <memory>
#include <string>
#include <vector>

#include "run/definitions/cosmetics_definition.hpp"

namespace kvo::zeph {

namespace {

// One constant for the season id, so the seasonal items can't drift apart in spelling.
constexpr const char* HALLOWEEN = "Halloween";

struct TierRow {
    const char* id;
    int32_t inkCost;
    int32_t dailyDealInkDiscount;
};

// Cosmetics choose a tier by its id, so a price changed here applies to all items of that tier. A
// renamed id must also be changed in the calls that pass it.
constexpr TierRow PRICE_TIERS[] = {{"standard", 125, 25}, {"premium", 225, 50}, {"deluxe", 350, 50}};

std::shared_ptr<CosmeticDefinition> Cosmetic(const char* id, CosmeticCategory category, const char* nameKey,
                                             const char* priceTierID, const char* assetLibrary,
                                             const char* templateID) {
    auto cosmetic = std::make_shared<CosmeticDefinition>();
    cosmetic->ID = id;
    cosmetic->Category = category;
    cosmetic->NameKey = nameKey;
    // A null tier leaves PriceTierID at its default; without the check a null pointer would be
    // assigned.
    if (priceTierID) cosmetic->PriceTierID = priceTierID;
    cosmetic->AssetLibrary = assetLibrary;
    cosmetic->TemplateID = templateID;
    return cosmetic;
}

// A Halloween cosmetic bought with Ink.
std::shared_ptr<CosmeticDefinition> Seasonal(const char* id, CosmeticCategory category, const char* nameKey,
                                             const char* priceTierID, const char* assetLibrary,
                                             const char* templateID) {
    // Only the season is added here; whatever Cosmetic sets is kept.
    auto cosmetic = Cosmetic(id, category, nameKey, priceTierID, assetLibrary, templateID);
    cosmetic->SeasonalOfferingID = HALLOWEEN;
    return cosmetic;
}

// One look for one character, linked to the same look for the other two.
std::shared_ptr<CosmeticDefinition> Vampire(const char* id, const char* assetLibrary, const char* templateID,
                                            CharacterType character, const char* link1, const char* link2) {
    // All three looks share one text key and the standard tier, so they show the same name and
    // cost the same.
    auto cosmetic = Seasonal(id, CosmeticCategory::HAT, "CP_COSMETIC_NAME_VAMPIRE_SKIN", "standard",
                             assetLibrary, templateID);
    cosmetic->SupportedCharacters = {character};
    // There is room for exactly two links, which fits three characters. A fourth look would need a
    // third link here and in each existing call.
    cosmetic->LinkedCosmetics = {link1, link2};
    return cosmetic;
}

// A rerun reward: not sold, given at the rerun level.
std::shared_ptr<CosmeticDefinition> Filmstrip(int32_t level, const char* templateID) {
    // The level is used in the id, the text key, the library and the reward level. Level 3 gives
    // "filmstrip_3", "CP_COSMETIC_NAME_FILMSTRIP_3" and "LibraryGPCharacterFilmStrip3", with
    // PrestigeReward 3. The template is passed in because level 1 uses "FilmstripTrail.template",
    // without a number.
    const std::string n = std::to_string(level);
    // Built directly and not through Cosmetic, so the price tier and the season keep their
    // defaults.
    auto cosmetic = std::make_shared<CosmeticDefinition>();
    cosmetic->ID = "filmstrip_" + n;
    cosmetic->Category = CosmeticCategory::EFFECT;
    cosmetic->NameKey = "CP_COSMETIC_NAME_FILMSTRIP_" + n;
    cosmetic->AssetLibrary = "LibraryGPCharacterFilmStrip" + n;
    cosmetic->TemplateID = templateID;
    cosmetic->IsPurchasable = false;
    cosmetic->PrestigeReward = level;
    return cosmetic;
}

}  // namespace

void PopulateCosmeticsData::Populate(CosmeticsDefinition& target) {
    for (const TierRow& row : PRICE_TIERS) {
        auto tier = std::make_shared<CosmeticPriceTierDefinition>();
        tier->ID = row.id;
        tier->InkCost = row.inkCost;
        tier->DailyDealInkDiscount = row.dailyDealInkDiscount;
        target.PriceTiers.push_back(tier);
    }
    const CosmeticCategory HAT = CosmeticCategory::HAT;
    const CosmeticCategory EFFECT = CosmeticCategory::EFFECT;
    // Has to be a reference: pushing to a copy would leave the target without cosmetics.
    std::vector<std::shared_ptr<CosmeticDefinition>>& list = target.Cosmetics;
    list.push_back(Seasonal("witch_hat_1", HAT, "CP_COSMETIC_NAME_WITCH_HAT_1", "standard",
                            "LibraryGPCharacterWitchHat1", "WitchHat1.template"));
    list.push_back(Seasonal("witch_hat_2", HAT, "CP_COSMETIC_NAME_WITCH_HAT_2", "standard",
                            "LibraryGPCharacterWitchHat2", "WitchHat2.template"));
    list.push_back(Seasonal("witch_hat_3", HAT, "CP_COSMETIC_NAME_WITCH_HAT_3", "standard",
                            "LibraryGPCharacterWitchHat3", "WitchHat3.template"));
    list.push_back(Seasonal("pumpkin_hat_1", HAT, "CP_COSMETIC_NAME_PUMPKIN_HAT_1", "standard",
                            "LibraryGPCharacterPumpkinHat1", "PumpkinHat1.template"));
    list.push_back(Seasonal("pumpkin_hat_2", HAT, "CP_COSMETIC_NAME_PUMPKIN_HAT_2", "standard",
                            "LibraryGPCharacterPumpkinHat2", "PumpkinHat2.template"));
    list.push_back(Seasonal("pumpkin_hat_3", HAT, "CP_COSMETIC_NAME_PUMPKIN_HAT_3", "standard",
                            "LibraryGPCharacterPumpkinHat3", "PumpkinHat3.template"));
    list.push_back(Seasonal("skull_mask", HAT, "CP_COSMETIC_NAME_SKULL_MASK", "standard",
                            "LibraryGPCharacterSkullMask", "SkullMask.template"));
    list.push_back(Seasonal("hockey_mask", HAT, "CP_COSMETIC_NAME_HOCKEY_MASK", "standard",
                            "LibraryGPCharacterHockeyMask", "HockeyMask.template"));
    // Each look names the other two and never itself, so the links run both ways. Adding or
    // removing a look means editing the links of the rest.
    list.push_back(Vampire("vampire_nubbo", "LibraryGPCharacterVampireNubbo", "VampireNubbo.template",
                           CharacterType::NUBBO, "vampire_veska", "vampire_grumo"));
    list.push_back(Vampire("vampire_veska", "LibraryGPCharacterVampireVeska", "VampireVeska.template",
                           CharacterType::VESKA, "vampire_nubbo", "vampire_grumo"));
    list.push_back(Vampire("vampire_grumo", "LibraryGPCharacterVampireGrumo", "VampireGrumo.template",
                           CharacterType::GRUMO, "vampire_veska", "vampire_nubbo"));
    // From here on the items are effects. The seasonal ones use the premium tier, 225 Ink against
    // the 125 of the standard hats.
    list.push_back(Seasonal("ghost_pet_1", EFFECT, "CP_COSMETIC_NAME_GHOST_PET_1", "premium",
                            "LibraryGPCharacterGhostPet1", "GhostPet1.template"));
    list.push_back(Seasonal("ghost_pet_2", EFFECT, "CP_COSMETIC_NAME_GHOST_PET_2", "premium",
                            "LibraryGPCharacterGhostPet2", "GhostPet2.template"));
    list.push_back(Seasonal("ghost_pet_3", EFFECT, "CP_COSMETIC_NAME_GHOST_PET_3", "premium",
                            "LibraryGPCharacterGhostPet3", "GhostPet3.template"));
    list.push_back(Seasonal("bat_aura", EFFECT, "CP_COSMETIC_NAME_BAT_AURA", "premium",
                            "LibraryGPCharacterBatAura", "BatAura.template"));
    // One item for each level from 1 to 5.
    list.push_back(Filmstrip(1, "FilmstripTrail.template"));
    list.push_back(Filmstrip(2, "FilmstripTrail2.template"));
    list.push_back(Filmstrip(3, "FilmstripTrail3.template"));
    list.push_back(Filmstrip(4, "FilmstripTrail4.template"));
    list.push_back(Filmstrip(5, "FilmstripTrail5.template"));
    // Has to come last, since the lookups are built from the lists; a tier or cosmetic pushed
    // later would be missing from them.
    target.HandleAfterJSONDecode();
}

}  // namespace kvo::zeph
