/*
 * Compares the built characters with one expected row each and checks that building appends to a
 * list. Asset names and copy keys that follow a pattern are joined in the test from the three
 * spellings of the name that a row keeps. Values that are the same for the three characters, such
 * as the stomp damage, are written in the test instead of in the rows.
 */
#include "content/populate_character_data.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "run/definitions/character_definition.hpp"
#include "tests/game/content/content_test_names.hpp"

namespace kvo::zeph::test {
namespace {

struct CharacterRow {
    std::string id;
    CharacterType type;
    int32_t unlockCost;
    std::string name;  // "Nubbo"
    std::string upper;
    std::string lower;
    // Spelled out in full, as it breaks the pattern of the other keys: it is empty for
    // character_nubbo.
    std::string negativeTraitKey;
    int32_t baseHitPoints;
    int32_t hitPointsIncrease;
};

// The order is the expected list order; the append test relies on NUBBO being first as well.
const CharacterRow ROWS[] = {
    {"character_nubbo", CharacterType::NUBBO, 0, "Nubbo", "NUBBO", "nubbo", "", 12, 2},
    {"character_grumo", CharacterType::GRUMO, 7500, "Grumo", "GRUMO", "grumo",
     "CP_CHARACTER_NEGATIVE_TRAIT_GRUMO", 12, 2},
    {"character_veska", CharacterType::VESKA, 7500, "Veska", "VESKA", "veska",
     "CP_CHARACTER_NEGATIVE_TRAIT_VESKA", 8, 1},
};

// Starts from an empty list, so a record's index in the result equals its row's index.
std::vector<std::shared_ptr<CharacterDefinition>> Built() {
    std::vector<std::shared_ptr<CharacterDefinition>> list;
    PopulateCharacterData::Populate(list);
    return list;
}

class PopulateCharacterDataTest : public ::testing::TestWithParam<size_t> {};

TEST_P(PopulateCharacterDataTest, RecordMatchesItsRow) {
    const auto list = Built();
    ASSERT_EQ(list.size(), std::size(ROWS));
    const CharacterRow& row = ROWS[GetParam()];
    const CharacterDefinition& c = *list[GetParam()];
    EXPECT_EQ(c.ID(), row.id);
    EXPECT_EQ(c.Type, row.type);
    // The class has both an ID() method and an inherited ID field; the qualified name reaches the
    // field, which stays empty for characters.
    EXPECT_TRUE(c.AbstractActorDefinition::ID.empty());
    EXPECT_EQ(c.UnlockCost(), row.unlockCost);
    EXPECT_EQ(c.NameKey, "CP_CHARACTER_NAME_" + row.upper);
    EXPECT_EQ(c.DescriptionKey, "CP_CHARACTER_DESCRIPTION_" + row.upper);
    EXPECT_EQ(c.PositiveTraitKey, "CP_CHARACTER_POSITIVE_TRAIT_" + row.upper);
    EXPECT_EQ(c.NegativeTraitKey, row.negativeTraitKey);
    EXPECT_EQ(c.VisualTemplateID, "Visual_Character_" + row.name + ".template");
    EXPECT_EQ(c.CharacterAssetLibrary, "LibraryGPCharacter" + row.name);
    EXPECT_EQ(c.CharacterUIAssetLibrary, "LibraryGPCharacter" + row.name + "UIAssets");
    EXPECT_EQ(c.CharacterUIAssetLookup, "LibraryGPCharacter" + row.name + "UIAssets_VUSpriteLookup.template");
    EXPECT_EQ(c.CharacterPortraitIconName, "CharacterPortraitIcon" + row.name);
    EXPECT_EQ(c.CharacterPortraitIconNameHurt, "CharacterPortraitIcon" + row.name + "_Hurt");
    const std::vector<std::pair<std::string, std::string>> expectedEpisodeSkins = {
        {"episode_1", row.lower + "_episode_1"},
        {"episode_2", row.lower + "_episode_2"},
        {"episode_3", row.lower + "_episode_3"},
        {"episode_4", row.lower + "_episode_4"}};
    // Compares the ordered pairs, so the episodes have to stand in this order; for Grumo the first
    // pair is episode_1 with grumo_episode_1.
    EXPECT_EQ(c.EpisodeSkinIDs.items(), expectedEpisodeSkins);
    EXPECT_EQ(c.BonusSkinIDs, (std::vector<std::string>{row.lower + "_bonus_1", row.lower + "_bonus_2",
                                                        row.lower + "_bonus_3", row.lower + "_bonus_4"}));
    EXPECT_EQ(c.GoldSkinID, row.lower + "_gold");
    EXPECT_TRUE(c.PremiumSkinIDs.empty());
    EXPECT_EQ(c.PremiumMaterialSkinIDs, std::vector<std::string>{row.lower + "_studio_glow"});
    EXPECT_EQ(c.BaseHitPoints, row.baseHitPoints);
    EXPECT_EQ(c.HitPointsIncrease, row.hitPointsIncrease);
    EXPECT_EQ(c.PreGameBoostHealthBonus, 4);
    EXPECT_EQ(c.JumpDamage, 1);
    EXPECT_EQ(c.StompDamage, 3);
}

// An underscore maps to itself in TestNameOf, so character_nubbo stays as it is.
INSTANTIATE_TEST_SUITE_P(Characters, PopulateCharacterDataTest, ::testing::Range<size_t>(0, std::size(ROWS)),
                         [](const auto& info) { return TestNameOf(ROWS[info.param].id); });

TEST(PopulateCharacterDataAppendTest, AppendsAfterWhatTheListHolds) {
    // One record is there already, so the three characters make four and the first of them lands
    // at index 1; a Populate that cleared the list would leave three.
    std::vector<std::shared_ptr<CharacterDefinition>> list = {std::make_shared<CharacterDefinition>()};
    PopulateCharacterData::Populate(list);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1]->Type, CharacterType::NUBBO);
}

}  // namespace
}  // namespace kvo::zeph::test
