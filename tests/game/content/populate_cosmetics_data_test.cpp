/*
 * Checks the cosmetics and price tiers that PopulateCosmeticsData::Populate puts into a
 * CosmeticsDefinition. The cosmetics are compared with a table by index, one case per row, and
 * looked up by id to show that the lookups were built along with the lists. A separate test covers
 * the price tiers and how the cosmetics refer to them. Each test starts from its own newly
 * populated definition, so table order and builder order have to agree but the tests do not depend
 * on one another.
 */
#include "content/populate_cosmetics_data.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "run/definitions/cosmetics_definition.hpp"
#include "tests/game/content/content_test_names.hpp"

namespace kvo::zeph::test {
namespace {

constexpr CosmeticCategory HAT = CosmeticCategory::HAT;
constexpr CosmeticCategory EFFECT = CosmeticCategory::EFFECT;
// An empty list stands for no named restriction: rows using it expect SupportedCharacters to be
// empty, not to list the three characters. It is defined above ROWS because objects in one source
// file are initialized in order, and ROWS copies it.
const std::vector<CharacterType> ALL = {};
const std::vector<std::string> NONE = {};

// One expected cosmetic, initialized by position, so the order of these members is tied to the
// order of values in each row.
struct CosmeticRow {
    std::string id;
    CosmeticCategory category;
    std::string nameKey;
    // Names a price tier by its id. It is empty in the filmstrip rows, which are not purchasable.
    std::string priceTierID;
    std::string assetLibrary;
    // Compared literally, as the numbering is not uniform: filmstrip_1 uses
    // FilmstripTrail.template without a number, while filmstrip_2 uses FilmstripTrail2.template.
    std::string templateID;
    std::string seasonalOfferingID;
    bool isPurchasable;
    // Is -1 in the purchasable rows and 1 to 5 in the five filmstrip rows, so in this table a
    // cosmetic is either for sale or has a prestige reward, never both.
    int32_t prestigeReward;
    std::vector<CharacterType> supportedCharacters;
    // The other members of a linked set, without the cosmetic itself. Order counts in the
    // comparison: vampire_grumo expects vampire_veska before vampire_nubbo.
    std::vector<std::string> linkedCosmetics;
};

// Twenty rows: eleven hats, then nine effects. The three vampire rows share one name key, each
// support a single character and link to the other two, so a change to that set has to be made in
// all three rows.
const CosmeticRow ROWS[] = {
    {"witch_hat_1", HAT, "CP_COSMETIC_NAME_WITCH_HAT_1", "standard", "LibraryGPCharacterWitchHat1",
     "WitchHat1.template", "Halloween", true, -1, ALL, NONE},
    {"witch_hat_2", HAT, "CP_COSMETIC_NAME_WITCH_HAT_2", "standard", "LibraryGPCharacterWitchHat2",
     "WitchHat2.template", "Halloween", true, -1, ALL, NONE},
    {"witch_hat_3", HAT, "CP_COSMETIC_NAME_WITCH_HAT_3", "standard", "LibraryGPCharacterWitchHat3",
     "WitchHat3.template", "Halloween", true, -1, ALL, NONE},
    {"pumpkin_hat_1", HAT, "CP_COSMETIC_NAME_PUMPKIN_HAT_1", "standard", "LibraryGPCharacterPumpkinHat1",
     "PumpkinHat1.template", "Halloween", true, -1, ALL, NONE},
    {"pumpkin_hat_2", HAT, "CP_COSMETIC_NAME_PUMPKIN_HAT_2", "standard", "LibraryGPCharacterPumpkinHat2",
     "PumpkinHat2.template", "Halloween", true, -1, ALL, NONE},
    {"pumpkin_hat_3", HAT, "CP_COSMETIC_NAME_PUMPKIN_HAT_3", "standard", "LibraryGPCharacterPumpkinHat3",
     "PumpkinHat3.template", "Halloween", true, -1, ALL, NONE},
    {"skull_mask", HAT, "CP_COSMETIC_NAME_SKULL_MASK", "standard", "LibraryGPCharacterSkullMask",
     "SkullMask.template", "Halloween", true, -1, ALL, NONE},
    {"hockey_mask", HAT, "CP_COSMETIC_NAME_HOCKEY_MASK", "standard", "LibraryGPCharacterHockeyMask",
     "HockeyMask.template", "Halloween", true, -1, ALL, NONE},
    {"vampire_nubbo",
     HAT,
     "CP_COSMETIC_NAME_VAMPIRE_SKIN",
     "standard",
     "LibraryGPCharacterVampireNubbo",
     "VampireNubbo.template",
     "Halloween",
     true,
     -1,
     {CharacterType::NUBBO},
     {"vampire_veska", "vampire_grumo"}},
    {"vampire_veska",
     HAT,
     "CP_COSMETIC_NAME_VAMPIRE_SKIN",
     "standard",
     "LibraryGPCharacterVampireVeska",
     "VampireVeska.template",
     "Halloween",
     true,
     -1,
     {CharacterType::VESKA},
     {"vampire_nubbo", "vampire_grumo"}},
    {"vampire_grumo",
     HAT,
     "CP_COSMETIC_NAME_VAMPIRE_SKIN",
     "standard",
     "LibraryGPCharacterVampireGrumo",
     "VampireGrumo.template",
     "Halloween",
     true,
     -1,
     {CharacterType::GRUMO},
     {"vampire_veska", "vampire_nubbo"}},
    {"ghost_pet_1", EFFECT, "CP_COSMETIC_NAME_GHOST_PET_1", "premium", "LibraryGPCharacterGhostPet1",
     "GhostPet1.template", "Halloween", true, -1, ALL, NONE},
    {"ghost_pet_2", EFFECT, "CP_COSMETIC_NAME_GHOST_PET_2", "premium", "LibraryGPCharacterGhostPet2",
     "GhostPet2.template", "Halloween", true, -1, ALL, NONE},
    {"ghost_pet_3", EFFECT, "CP_COSMETIC_NAME_GHOST_PET_3", "premium", "LibraryGPCharacterGhostPet3",
     "GhostPet3.template", "Halloween", true, -1, ALL, NONE},
    {"bat_aura", EFFECT, "CP_COSMETIC_NAME_BAT_AURA", "premium", "LibraryGPCharacterBatAura",
     "BatAura.template", "Halloween", true, -1, ALL, NONE},
    {"filmstrip_1", EFFECT, "CP_COSMETIC_NAME_FILMSTRIP_1", "", "LibraryGPCharacterFilmStrip1",
     "FilmstripTrail.template", "", false, 1, ALL, NONE},
    {"filmstrip_2", EFFECT, "CP_COSMETIC_NAME_FILMSTRIP_2", "", "LibraryGPCharacterFilmStrip2",
     "FilmstripTrail2.template", "", false, 2, ALL, NONE},
    {"filmstrip_3", EFFECT, "CP_COSMETIC_NAME_FILMSTRIP_3", "", "LibraryGPCharacterFilmStrip3",
     "FilmstripTrail3.template", "", false, 3, ALL, NONE},
    {"filmstrip_4", EFFECT, "CP_COSMETIC_NAME_FILMSTRIP_4", "", "LibraryGPCharacterFilmStrip4",
     "FilmstripTrail4.template", "", false, 4, ALL, NONE},
    {"filmstrip_5", EFFECT, "CP_COSMETIC_NAME_FILMSTRIP_5", "", "LibraryGPCharacterFilmStrip5",
     "FilmstripTrail5.template", "", false, 5, ALL, NONE},
};

// GoogleTest creates a new fixture object for each case, so SetUp populates an empty definition
// every time and nothing accumulates.
class PopulateCosmeticsDataTest : public ::testing::TestWithParam<size_t> {
protected:
    void SetUp() override { PopulateCosmeticsData::Populate(cosmetics); }
    CosmeticsDefinition cosmetics;
};

// Matches one record with its row, then asks for the row's id and expects the very same record
// back, since pointers are compared there and not contents. An equal copy held by the lookup would
// fail.
TEST_P(PopulateCosmeticsDataTest, RecordMatchesItsRowAndIsLookedUp) {
    // Fatal, because the index taken from the table is used on the list right after it.
    ASSERT_EQ(cosmetics.Cosmetics.size(), std::size(ROWS));
    const CosmeticRow& row = ROWS[GetParam()];
    const auto& c = cosmetics.Cosmetics[GetParam()];
    EXPECT_EQ(c->ID, row.id);
    EXPECT_EQ(c->Category, row.category);
    EXPECT_EQ(c->NameKey, row.nameKey);
    EXPECT_EQ(c->PriceTierID, row.priceTierID);
    EXPECT_EQ(c->AssetLibrary, row.assetLibrary);
    EXPECT_EQ(c->TemplateID, row.templateID);
    EXPECT_EQ(c->SeasonalOfferingID, row.seasonalOfferingID);
    EXPECT_EQ(c->IsPurchasable, row.isPurchasable);
    EXPECT_EQ(c->PrestigeReward, row.prestigeReward);
    // Has no column in the table: none of the twenty cosmetics is expected to be for developers
    // only.
    EXPECT_FALSE(c->IsDevOnly);
    EXPECT_EQ(c->SupportedCharacters, row.supportedCharacters);
    EXPECT_EQ(c->LinkedCosmetics, row.linkedCosmetics);
    // The builder ends by building the lookups.
    EXPECT_EQ(cosmetics.GetCosmeticByID(row.id), c);
}

// Indices 0 to 19, each named after its row's id in the test output.
INSTANTIATE_TEST_SUITE_P(Cosmetics, PopulateCosmeticsDataTest, ::testing::Range<size_t>(0, std::size(ROWS)),
                         [](const auto& info) { return TestNameOf(ROWS[info.param].id); });

// Uses a suite name of its own because GoogleTest does not let a plain TEST share a suite with
// tests that use a fixture class. It therefore populates a definition itself.
TEST(PopulateCosmeticsPriceTiersTest, ThreeTiersInOrderAndNoCosmeticIsDeluxe) {
    CosmeticsDefinition cosmetics;
    PopulateCosmeticsData::Populate(cosmetics);
    struct Tier {
        std::string id;
        int32_t inkCost;
        int32_t discount;
    };
    // In list order, with the ink cost before the daily deal discount: premium costs 225 and has a
    // discount of 50.
    const Tier tiers[] = {{"standard", 125, 25}, {"premium", 225, 50}, {"deluxe", 350, 50}};
    ASSERT_EQ(cosmetics.PriceTiers.size(), std::size(tiers));
    for (size_t i = 0; i < std::size(tiers); ++i) {
        SCOPED_TRACE(tiers[i].id);
        EXPECT_EQ(cosmetics.PriceTiers[i]->ID, tiers[i].id);
        EXPECT_EQ(cosmetics.PriceTiers[i]->InkCost, tiers[i].inkCost);
        EXPECT_EQ(cosmetics.PriceTiers[i]->DailyDealInkDiscount, tiers[i].discount);
        // The lookup has to return the list's own entry, as above for cosmetics.
        EXPECT_EQ(cosmetics.GetPriceTierByID(tiers[i].id), cosmetics.PriceTiers[i]);
    }
    // The deluxe tier is defined but referred to by no cosmetic. The filmstrips pass as well,
    // since their tier id is empty. Giving a cosmetic this tier means changing this check.
    for (const auto& c : cosmetics.Cosmetics) EXPECT_NE(c->PriceTierID, "deluxe") << c->ID;
}

}  // namespace
}  // namespace kvo::zeph::test
