#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "run/definitions/character_definition_extensions.hpp"
#include "run/definitions/character_skin_definition_extensions.hpp"
#include "tests/game/definitions/extensions_fake_application.hpp"

using namespace kvo::zeph;

namespace {

class CharacterExtensionsTest : public test::ExtensionsTest {
protected:
    // BaseHitPoints 12, HitPointsIncrease 2; XPInterval 5, CharacterMaxLevel 7; bonus skin at level 3.
    CharacterDefinition& Nubbo() { return *content().GetCharacterDefinitionByType(CharacterType::NUBBO); }
    const CharacterSkinDefinition& Skin(const std::string& id) {
        return *content().GetCharacterSkinDefinitionByID(id);
    }
};

TEST_F(CharacterExtensionsTest, HitPointsRiseEveryXPInterval) {
    const std::pair<int, int32_t> table[] = {{1, 12}, {4, 12}, {5, 14}, {9, 14}, {10, 16}};
    for (const auto& [level, hitPoints] : table) {
        EXPECT_EQ(CharacterDefinitionExtensions::GetHitPoints(Nubbo(), level), hitPoints) << level;
    }
    content().XPDefinition->XPInterval = 0;
    EXPECT_EQ(CharacterDefinitionExtensions::GetHitPoints(Nubbo(), 10), 12);
}

TEST_F(CharacterExtensionsTest, SkinLists) {
    EXPECT_EQ(CharacterDefinitionExtensions::GetEpisodeSkinID(Nubbo(), EpisodeType::CITY), "skin_nubbo_city");
    EXPECT_THROW(CharacterDefinitionExtensions::GetEpisodeSkinID(Nubbo(), EpisodeType::PIRATE),
                 std::out_of_range);
    Nubbo().PremiumSkinIDs = {"skin_p"};
    Nubbo().PremiumMaterialSkinIDs = {"skin_m"};
    EXPECT_EQ(CharacterDefinitionExtensions::GetAllSkinIDs(Nubbo()),
              (std::vector<std::string>{"", "skin_nubbo_city", "skin_nubbo_bonus_1", "skin_nubbo_gold",
                                        "skin_p", "skin_m"}));
}

TEST_F(CharacterExtensionsTest, GoldSkinIsGivenOnceTheDistanceIsReached) {
    // GoldSkinUnlockStat 10000.
    app.distance[CharacterType::NUBBO] = 9999;
    EXPECT_FALSE(CharacterDefinitionExtensions::CheckGoldSkinRequirement(Nubbo()));
    app.distance[CharacterType::NUBBO] = 10000;
    EXPECT_TRUE(CharacterDefinitionExtensions::CheckGoldSkinRequirement(Nubbo()));
    EXPECT_FALSE(CharacterDefinitionExtensions::CheckGoldSkinRequirement(Nubbo()));
    EXPECT_EQ(app.givenSkins, (std::vector<std::string>{"skin_nubbo_gold"}));
}

TEST_F(CharacterExtensionsTest, NextUnlockIsTheFirstAboveTheLevel) {
    app.copy["CP_UNLOCK_CHARACTER_SKIN"] = "New skin: {0}";
    app.copy["CP_SKIN_NUBBO_BONUS_1"] = "Bonus One";
    content().XPDefinition->CharacterMaxLevel = 12;
    struct Row {
        int current;
        int32_t level;
        const char* name;
    };
    const Row table[] = {
        {-4, 3, "New skin: Bonus One"},     {1, 3, "New skin: Bonus One"},
        {3, 5, "<CP_UNLOCK_HP_INCREASE>"},  {5, 10, "<CP_UNLOCK_HP_INCREASE>"},
        {9, 10, "<CP_UNLOCK_HP_INCREASE>"},
    };
    for (const Row& row : table) {
        int32_t level = 0;
        std::string name;
        CharacterDefinitionExtensions::GetNextUnlockDetails(Nubbo(), row.current, level, name);
        EXPECT_EQ(level, row.level) << row.current;
        EXPECT_EQ(name, row.name) << row.current;
    }
}

TEST_F(CharacterExtensionsTest, NoUnlockLeftWarnsAndMaxLevelFails) {
    int32_t level = 0;
    std::string name = "x";
    CharacterDefinitionExtensions::GetNextUnlockDetails(Nubbo(), 6, level, name);  // next step 10 > max 7
    EXPECT_EQ(level, -1);
    EXPECT_EQ(name, "");
    EXPECT_TRUE(logs().contains("No unlocks were found after level 6, is this intentional?"));
    try {
        CharacterDefinitionExtensions::GetNextUnlockDetails(Nubbo(), 7, level, name);
        ADD_FAILURE() << "expected a failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Unable to get next unlock details for max level character. Level given: 7");
    }
}

TEST_F(CharacterExtensionsTest, AnXPIntervalOfZeroIsAContentError) {
    content().XPDefinition->XPInterval = 0;
    int32_t level = 0;
    std::string name;
    try {
        CharacterDefinitionExtensions::GetNextUnlockDetails(Nubbo(), 1, level, name);
        ADD_FAILURE() << "expected a content error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("[XPDefinition] - XPInterval"), std::string::npos) << e.what();
    }
}

TEST_F(CharacterExtensionsTest, SkinAvailabilityByType) {
    CharacterSkinDefinition premium;
    premium.ID = "skin_premium";
    premium.Type = CharacterSkinType::PREMIUM;
    CharacterSkinDefinition material = premium;
    material.Type = CharacterSkinType::PREMIUM_MATERIAL;
    const auto& episode = Skin("skin_nubbo_city");
    const auto& bonus = Skin("skin_nubbo_bonus_1");
    const auto& gold = Skin("skin_nubbo_gold");

    EXPECT_TRUE(CharacterSkinDefinitionExtensions::IsLocked(episode));
    app.availableEpisodeSkins.insert({CharacterType::NUBBO, "skin_nubbo_city"});
    EXPECT_FALSE(CharacterSkinDefinitionExtensions::IsLocked(episode));

    app.levels[CharacterType::NUBBO] = 2;
    EXPECT_TRUE(CharacterSkinDefinitionExtensions::IsLocked(bonus));
    app.levels[CharacterType::NUBBO] = 3;
    EXPECT_FALSE(CharacterSkinDefinitionExtensions::IsLocked(bonus));

    EXPECT_TRUE(CharacterSkinDefinitionExtensions::IsLocked(gold));
    app.ownedSkins.insert("skin_nubbo_gold");
    EXPECT_FALSE(CharacterSkinDefinitionExtensions::IsLocked(gold));
    EXPECT_FALSE(CharacterSkinDefinitionExtensions::IsAvailable(gold));

    EXPECT_TRUE(CharacterSkinDefinitionExtensions::IsAvailable(premium));
    EXPECT_TRUE(CharacterSkinDefinitionExtensions::IsAvailable(material));
    CharacterSkinDefinition odd = premium;
    odd.Type = static_cast<CharacterSkinType>(8);
    EXPECT_THROW(CharacterSkinDefinitionExtensions::IsAvailable(odd), std::invalid_argument);
}

TEST_F(CharacterExtensionsTest, ABonusSkinPastTheLevelListIsNeverAvailable) {
    Nubbo().BonusSkinIDs = {"skin_a", "skin_b", "skin_c", "skin_nubbo_bonus_1"};
    content().SkinDataDefinition->CharacterBonusSkinUnlockLevels = {2, 3, 4};
    app.levels[CharacterType::NUBBO] = 1000;
    EXPECT_EQ(CharacterSkinDefinitionExtensions::GetUnlockLevel(Skin("skin_nubbo_bonus_1")), INT_MAX);
    EXPECT_TRUE(
        logs().contains("Unable to determine if bonus skin is available. Skin index: 3 Level list size: 3"));
    EXPECT_FALSE(CharacterSkinDefinitionExtensions::IsBonusSkinAvailable(Skin("skin_nubbo_bonus_1")));
}

TEST_F(CharacterExtensionsTest, RequirementTexts) {
    app.copy["CP_EPISODE_SKIN_REQUIREMENT"] = "Finish {0} of {1} with {2}";
    app.copy["CP_BONUS_SKIN_REQUIREMENT"] = "Reach level {0}";
    app.copy["CP_GOLD_SKIN_REQUIREMENT"] = "Run {0} more with {1}";
    app.distance[CharacterType::NUBBO] = 1234;
    // EpisodeSkinUnlockStage STAGE_2 (value 1).
    EXPECT_EQ(CharacterSkinDefinitionExtensions::GetRequirementText(Skin("skin_nubbo_city")),
              "Finish <title 1> of <CP_EPISODE_CITY> with <CP_CHARACTER_NUBBO>");
    EXPECT_EQ(CharacterSkinDefinitionExtensions::GetRequirementText(Skin("skin_nubbo_bonus_1")),
              "Reach level 3");
    EXPECT_EQ(CharacterSkinDefinitionExtensions::GetRequirementText(Skin("skin_nubbo_gold")),
              "Run 8,766 more with <CP_CHARACTER_NUBBO>");
    CharacterSkinDefinition premium;
    premium.Type = CharacterSkinType::PREMIUM;
    EXPECT_EQ(CharacterSkinDefinitionExtensions::GetRequirementText(premium), "");
    premium.Type = CharacterSkinType::PREMIUM_MATERIAL;
    try {
        CharacterSkinDefinitionExtensions::GetRequirementText(premium);
        ADD_FAILURE() << "expected a failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Failed to get requirement text for skin type PREMIUM_MATERIAL");
    }
}

}  // namespace
