#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/codec/json/json.hpp"
#include "platform/testkit/engine_test.hpp"
#include "run/definitions/ads_definition.hpp"
#include "run/definitions/daily_rewards_definition.hpp"
#include "tests/game/definitions/test_content.hpp"

namespace kvo::zeph {
namespace {

namespace json = platform::codec::json;

class XPDefinitionTest : public platform::testkit::EngineTest {};

TEST_F(XPDefinitionTest, BuildsTheTablesAndRefusesLevelsOutsideThem) {
    auto definition = test::MakeTestGameDefinition();
    const XPDefinition& xp = *definition->XPDefinition;
    const std::vector<int32_t> perLevel = {0, 100, 150, 200, 250, 310, 370};
    const std::vector<int32_t> total = {0, 100, 250, 450, 700, 1010, 1380};
    for (int32_t level = 1; level <= 7; ++level) {
        EXPECT_EQ(xp.GetXPForLevel(level), perLevel[size_t(level) - 1]) << level;
        EXPECT_EQ(xp.GetTotalXPForLevel(level), total[size_t(level) - 1]) << level;
    }
    EXPECT_EQ(xp.GetXPForLevel(0), 0);
    EXPECT_TRUE(logs().contains("Undefined XP for level 0; level must be between 1 and 7 (max)."));
    EXPECT_EQ(xp.GetTotalXPForLevel(8), 0);
    EXPECT_TRUE(logs().contains("Undefined XP for level 8; level must be between 1 and 7 (max)."));
}

TEST_F(XPDefinitionTest, AnIntervalOfZeroAddsNoIncreaseAndTheTablesAreRebuilt) {
    XPDefinition xp;
    xp.CharacterMaxLevel = 4;
    xp.XPBase = 10;
    xp.XPStepInitial = 5;
    xp.XPStepIncrease = 100;
    xp.HandleAfterJSONDecode();
    EXPECT_EQ(xp.GetXPForLevel(4), 20);
    xp.XPStepInitial = 1;
    xp.CalculateXPValues();
    EXPECT_EQ(xp.GetTotalXPForLevel(4), 10 + 11 + 12);
    xp.CharacterMaxLevel = 1;
    EXPECT_THROW(xp.CalculateXPValues(), std::invalid_argument);
    logs().expectNoErrors();
}

TEST_F(XPDefinitionTest, AHugeMaximumLevelIsClampedBeforeTheTablesAreBuilt) {
    XPDefinition xp;
    xp.CharacterMaxLevel = 2000000000;
    xp.XPBase = 1;
    xp.HandleAfterJSONDecode();
    EXPECT_EQ(xp.CharacterMaxLevel, XPDefinition::MAX_CHARACTER_LEVEL);
    EXPECT_EQ(xp.GetXPForLevel(XPDefinition::MAX_CHARACTER_LEVEL), 1);
    EXPECT_TRUE(logs().contains("[XPDefinition] - CharacterMaxLevel 2000000000 is above 10000; clamped"));
}

TEST(CosmeticsDefinitionTest, LookupsAnswerNullAndALaterIDWins) {
    auto definition = test::MakeTestGameDefinition();
    const auto& cosmetics = *definition->CosmeticsDefinition;
    const auto hat = cosmetics.GetCosmeticByID("hat_top");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(cosmetics.GetPriceTierByID(hat->PriceTierID)->InkCost, 300);
    EXPECT_EQ(cosmetics.GetCosmeticByID(""), nullptr);
    EXPECT_EQ(cosmetics.GetCosmeticByID("hat_none"), nullptr);
    EXPECT_EQ(cosmetics.GetPriceTierByID(""), nullptr);
    EXPECT_TRUE(hat->SupportsCharacter(CharacterType::NUBBO));
    EXPECT_FALSE(hat->SupportsCharacter(CharacterType::GRUMO));
    EXPECT_TRUE(hat->IsPurchasable);
    EXPECT_EQ(hat->PrestigeReward, -1);

    CosmeticsDefinition twice;
    for (const char* key : {"first", "second"}) {
        auto cosmetic = std::make_shared<CosmeticDefinition>();
        cosmetic->ID = "hat_twin";
        cosmetic->NameKey = key;
        twice.Cosmetics.push_back(cosmetic);
    }
    twice.HandleAfterJSONDecode();
    twice.HandleAfterJSONDecode();
    EXPECT_EQ(twice.GetCosmeticByID("hat_twin")->NameKey, "second");
    EXPECT_TRUE(CosmeticDefinition().SupportsCharacter(CharacterType::VESKA));
}

TEST(DailyRewardsDefinitionTest, StreaksBeyondTheListKeepTheLastReward) {
    auto rewards = json::decode<DailyRewardsDefinition>(
        R"({"StreakDayReward": [{"Day": 1, "Quantity": 10}, {"Day": 2, "Quantity": 20}, {"Day": 3, "Quantity": 30},
           {"Day": 4, "Quantity": 40}, {"Day": 5, "Quantity": 50}, {"Day": 6, "Quantity": 60},
           {"Day": 7, "Quantity": 70}], "AdRewardMultiplier": 2})");
    ASSERT_TRUE(rewards.ok()) << rewards.error().message;
    EXPECT_EQ(rewards->GetVuzezEdirRewardForStreakLength(0), 10);
    EXPECT_EQ(rewards->GetVuzezEdirRewardForStreakLength(6), 70);
    EXPECT_EQ(rewards->GetVuzezEdirRewardForStreakLength(9), 70);
    EXPECT_NE(json::encode(*rewards).find("{\"Day\":7,\"Quantity\":70}"), std::string::npos);
    EXPECT_THROW(DailyRewardsDefinition().GetVuzezEdirRewardForStreakLength(0), std::out_of_range);
}

TEST(AdsDefinitionTest, ContextsDefaultToEnabled) {
    auto ads = json::decode<AdsDefinition>(
        R"({"RewardedAds": {"revive": {"CooldownSeconds": 30}, "gift": {"Enabled": false}}})");
    ASSERT_TRUE(ads.ok()) << ads.error().message;
    EXPECT_TRUE(ads->RewardedAds.at("revive")->Enabled);
    EXPECT_EQ(ads->RewardedAds.at("revive")->CooldownSeconds, 30.0f);
    EXPECT_FALSE(ads->RewardedAds.at("gift")->Enabled);
    EXPECT_TRUE(ads->InterstitialAds.empty());
}

TEST(SkinDataDefinitionTest, ReadsWeaponSetsUnderWeaponSizeData) {
    auto definition = test::MakeTestGameDefinition();
    const auto& skins = *definition->SkinDataDefinition;
    EXPECT_EQ(skins.EpisodeSkinUnlockStage, EpisodeStageType::STAGE_2);
    EXPECT_EQ(skins.DefaultWeaponSet->SizeMap.at("weapon_size_large"), "weapon_anvil");
    EXPECT_EQ(skins.EpisodeWeaponSets.at("episode_2")->SizeMap.at("weapon_size_small"), "weapon_brick");
    EXPECT_EQ(skins.WeaponSizeUnlockStages.at("weapon_size_small"), EpisodeStageType::STAGE_1);
    EXPECT_NE(json::encode(skins).find("\"WeaponSizeData\":{\"episode_2\""), std::string::npos);
}

}  // namespace
}  // namespace kvo::zeph
