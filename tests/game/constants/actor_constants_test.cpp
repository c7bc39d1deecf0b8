#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/codec/json/enum_names.hpp"
#include "run/constants/ability_constants.hpp"
#include "run/constants/boss_constants.hpp"
#include "run/constants/character_constants.hpp"
#include "run/constants/episode_constants.hpp"
#include "run/constants/material_constants.hpp"
#include "run/constants/minion_constants.hpp"
#include "run/constants/stage_constants.hpp"
#include "run/constants/weapon_constants.hpp"
#include "tests/game/definitions/extensions_fake_application.hpp"

using namespace kvo::zeph;
namespace json = platform::codec::json;

namespace {

// Every member of the enumeration maps to the expected id, and the id maps back to the member.
template <typename E, typename ToId, typename ToType>
void ExpectIdMap(const std::vector<std::pair<E, std::string>>& expected, ToId toId, ToType toType) {
    ASSERT_EQ(expected.size(), json::enumEntries<E>().size()) << "the table must cover every member";
    for (const auto& [value, id] : expected) {
        EXPECT_EQ(toId(value), id);
        EXPECT_EQ(toType(id), value) << id;
    }
    EXPECT_THROW(toType("no_such_id"), std::invalid_argument);
    EXPECT_THROW(toId(static_cast<E>(99)), std::out_of_range);
}

TEST(GameConstantsMaps, MapEveryMemberBothWays) {
    ExpectIdMap<CharacterType>({{CharacterType::NUBBO, "character_nubbo"},
                                {CharacterType::GRUMO, "character_grumo"},
                                {CharacterType::VESKA, "character_veska"}},
                               CharacterConstants::GetIDForType, CharacterConstants::GetTypeForID);
    ExpectIdMap<EpisodeType>({{EpisodeType::PIRATE, "episode_1"},
                              {EpisodeType::CITY, "episode_2"},
                              {EpisodeType::JUNKYARD, "episode_3"},
                              {EpisodeType::LIBRARY, "episode_4"}},
                             EpisodeConstants::GetIDForType, EpisodeConstants::GetTypeForID);
    ExpectIdMap<EpisodeGoal>({{EpisodeGoal::WIN, "goal_win"},
                              {EpisodeGoal::VUZEZ_EDIR, "goal_vuzez_edir"},
                              {EpisodeGoal::NO_DAMAGE, "goal_no_damage"}},
                             EpisodeConstants::GetIDForGoal, EpisodeConstants::GetGoalForID);
    ExpectIdMap<ObstacleModeType>(
        {{ObstacleModeType::WALKERS, "WALKERS"},
         {ObstacleModeType::JUMPERS, "JUMPERS"},
         {ObstacleModeType::FLYERS_SIMPLE, "FLYERS_SIMPLE"},
         {ObstacleModeType::FLYERS, "FLYERS"},
         {ObstacleModeType::THE_FLOOR_IS_LAVA, "THE_FLOOR_IS_LAVA"},
         {ObstacleModeType::NIGHTMARE_WALKERS, "NIGHTMARE_WALKERS"},
         {ObstacleModeType::NIGHTMARE_JUMPERS, "NIGHTMARE_JUMPERS"},
         {ObstacleModeType::NIGHTMARE_FLYERS, "NIGHTMARE_FLYERS"},
         {ObstacleModeType::NIGHTMARE_THE_FLOOR_IS_LAVA, "NIGHTMARE_THE_FLOOR_IS_LAVA"}},
        EpisodeConstants::GetIDForObstacleModeType, EpisodeConstants::GetObstacleModeTypeForID);
    ExpectIdMap<EpisodeStageType>({{EpisodeStageType::STAGE_1, "stage_1"},
                                   {EpisodeStageType::STAGE_2, "stage_2"},
                                   {EpisodeStageType::STAGE_3, "stage_3"},
                                   {EpisodeStageType::STAGE_4, "stage_4"},
                                   {EpisodeStageType::STAGE_5, "stage_5"},
                                   {EpisodeStageType::NIGHTMARE, "stage_nightmare"},
                                   {EpisodeStageType::STAGE_6, "stage_6"},
                                   {EpisodeStageType::STAGE_7, "stage_7"},
                                   {EpisodeStageType::STAGE_8, "stage_8"},
                                   {EpisodeStageType::STAGE_9, "stage_9"},
                                   {EpisodeStageType::STAGE_10, "stage_10"},
                                   {EpisodeStageType::NIGHTMARE_RERUN1, "stage_nightmare1"},
                                   {EpisodeStageType::NIGHTMARE_RERUN2, "stage_nightmare2"},
                                   {EpisodeStageType::NIGHTMARE_RERUN3, "stage_nightmare3"},
                                   {EpisodeStageType::NIGHTMARE_RERUN4, "stage_nightmare4"},
                                   {EpisodeStageType::NIGHTMARE_RERUN5, "stage_nightmare5"}},
                                  StageConstants::GetIDForType, StageConstants::GetTypeForID);
    ExpectIdMap<BossType>({{BossType::TREASURE_CHEST, "boss_treasure_chest"},
                           {BossType::TAXI_CAB, "boss_taxi_cab"},
                           {BossType::SOUP_CAN, "boss_soup_can"},
                           {BossType::INKWELL, "boss_inkwell"}},
                          BossConstants::GetIDForType, BossConstants::GetTypeForID);
    ExpectIdMap<WeaponSize>({{WeaponSize::SMALL, "weapon_size_small"},
                             {WeaponSize::MEDIUM, "weapon_size_medium"},
                             {WeaponSize::LARGE, "weapon_size_large"}},
                            WeaponConstants::GetIDForSize, WeaponConstants::GetSizeForID);
}

TEST(GameConstantsMaps, IdsAreMatchedExactly) {
    EXPECT_EQ(StageConstants::GetTypeForID("stage_nightmare3"), EpisodeStageType::NIGHTMARE_RERUN3);
    // The lookup key form of a stage is not its id.
    EXPECT_THROW(StageConstants::GetTypeForID("STAGE_1"), std::invalid_argument);
    EXPECT_THROW(CharacterConstants::GetTypeForID("Character_Nubbo"), std::invalid_argument);
    EXPECT_THROW(CharacterConstants::GetTypeForID(""), std::invalid_argument);
}

TEST(GameConstantsMaps, AbilityIdsAreMemberNames) {
    for (const auto& entry : json::enumEntries<AbilityType>()) {
        EXPECT_EQ(AbilityConstants::GetIDForType(entry.value), entry.name);
        EXPECT_EQ(AbilityConstants::GetTypeForID(entry.name), entry.value);
    }
    EXPECT_THROW(AbilityConstants::GetTypeForID("magnet"), std::invalid_argument);
}

TEST(GameConstantsMaps, MinionIds) {
    EXPECT_EQ(MinionConstants::ConvertMinionEnumToConstant(MinionType::WALKER), "minion_goomba");
    EXPECT_EQ(MinionConstants::ConvertMinionEnumToConstant(MinionType::FLYER), "minion_flyer");
    EXPECT_EQ(MinionConstants::ConvertMinionEnumToConstant(MinionType::JUMPER), "minion_jumper");
    EXPECT_THROW(MinionConstants::ConvertMinionEnumToConstant(static_cast<MinionType>(7)), std::out_of_range);
}

TEST(GameConstantsOrders, OrdersAndFirstEntries) {
    EXPECT_EQ(std::vector<CharacterType>(CharacterConstants::CHARACTER_ORDER.begin(),
                                         CharacterConstants::CHARACTER_ORDER.end()),
              (std::vector<CharacterType>{CharacterType::NUBBO, CharacterType::GRUMO, CharacterType::VESKA}));
    EXPECT_EQ(CharacterConstants::FIRST_CHARACTER, CharacterType::NUBBO);
    EXPECT_EQ(std::vector<EpisodeType>(EpisodeConstants::EPISODE_ORDER.begin(),
                                       EpisodeConstants::EPISODE_ORDER.end()),
              (std::vector<EpisodeType>{EpisodeType::PIRATE, EpisodeType::CITY, EpisodeType::JUNKYARD,
                                        EpisodeType::LIBRARY}));
    EXPECT_EQ(EpisodeConstants::FIRST_EPISODE, EpisodeType::PIRATE);
    EXPECT_EQ(
        std::vector<EpisodeGoal>(EpisodeConstants::GOAL_ORDER.begin(), EpisodeConstants::GOAL_ORDER.end()),
        (std::vector<EpisodeGoal>{EpisodeGoal::WIN, EpisodeGoal::VUZEZ_EDIR, EpisodeGoal::NO_DAMAGE}));
    EXPECT_EQ(std::vector<AbilityType>(AbilityConstants::ABILITY_ORDER.begin(),
                                       AbilityConstants::ABILITY_ORDER.end()),
              (std::vector<AbilityType>{AbilityType::MAGNET, AbilityType::SHIELD, AbilityType::BOMB,
                                        AbilityType::DAZE, AbilityType::FORTUNE, AbilityType::HEAL}));
    EXPECT_EQ(AbilityConstants::FIRST_ABILITY, AbilityType::MAGNET);
    EXPECT_EQ(
        std::vector<MinionType>(MinionConstants::MINION_ORDER.begin(), MinionConstants::MINION_ORDER.end()),
        (std::vector<MinionType>{MinionType::WALKER, MinionType::FLYER, MinionType::JUMPER}));
}

TEST(GameConstantsOrders, StagePlayOrder) {
    const std::vector<EpisodeStageType> playOrder = {
        EpisodeStageType::STAGE_1,          EpisodeStageType::STAGE_2,
        EpisodeStageType::STAGE_3,          EpisodeStageType::STAGE_4,
        EpisodeStageType::STAGE_5,          EpisodeStageType::STAGE_6,
        EpisodeStageType::STAGE_7,          EpisodeStageType::STAGE_8,
        EpisodeStageType::STAGE_9,          EpisodeStageType::STAGE_10,
        EpisodeStageType::NIGHTMARE,        EpisodeStageType::NIGHTMARE_RERUN1,
        EpisodeStageType::NIGHTMARE_RERUN2, EpisodeStageType::NIGHTMARE_RERUN3,
        EpisodeStageType::NIGHTMARE_RERUN4, EpisodeStageType::NIGHTMARE_RERUN5};
    ASSERT_EQ(StageConstants::EpisodeStageNumericMap.size(), playOrder.size());
    for (size_t i = 0; i < playOrder.size(); ++i) {
        EXPECT_EQ(StageConstants::EpisodeStageNumericMap[i], playOrder[i]) << i;
        EXPECT_EQ(StageConstants::EpisodeStageToInt(playOrder[i]), int32_t(i));
    }
    EXPECT_EQ(StageConstants::EpisodeStageToInt(EpisodeStageType::NIGHTMARE), 10);
    EXPECT_EQ(StageConstants::EpisodeStageToInt(EpisodeStageType::STAGE_6), 5);
}

TEST(GameConstantsOrders, NightmareStages) {
    for (const auto& entry : json::enumEntries<EpisodeStageType>()) {
        const bool nightmare = entry.name.find("NIGHTMARE") != std::string_view::npos;
        EXPECT_EQ(StageConstants::IsNightmareStage(entry.value), nightmare) << entry.name;
    }
}

TEST(GameConstantsTables, StageNameKeysAndFixedTables) {
    EXPECT_EQ(StageConstants::STAGE_NAME_KEY_MAP.size(), 16u);
    EXPECT_EQ(StageConstants::STAGE_NAME_KEY_MAP.at(EpisodeStageType::STAGE_10), "CP_STAGE_10");
    EXPECT_EQ(StageConstants::STAGE_NAME_KEY_MAP.at(EpisodeStageType::NIGHTMARE), "CP_STAGE_NIGHTMARE");
    // The first rerun's key ends in 2.
    EXPECT_EQ(StageConstants::STAGE_NAME_KEY_MAP.at(EpisodeStageType::NIGHTMARE_RERUN1),
              "CP_STAGE_NIGHTMARE_2");
    EXPECT_EQ(StageConstants::STAGE_NAME_KEY_MAP.at(EpisodeStageType::NIGHTMARE_RERUN5),
              "CP_STAGE_NIGHTMARE_6");

    EXPECT_EQ(BossConstants::BOSS_IMPACT_SFX_MAP.at("boss_soup_can").at(WeaponSize::MEDIUM),
              "WhirrikImpactMedium.asset");
    EXPECT_EQ(BossConstants::BOSS_IMPACT_SFX_MAP.at("boss_inkwell").at(WeaponSize::LARGE),
              "FolianImpactLarge.asset");
    EXPECT_EQ(MaterialConstants::MATERIAL_SWAP_TABLE.size(), 19u);
    EXPECT_EQ(MaterialConstants::MATERIAL_SWAP_TABLE.at("pirate_planks"), "PIrate_Planks_DistanceFade.mat");
    EXPECT_EQ(MaterialConstants::MATERIAL_SWAP_TABLE.items().back().first, "library_boss_mouth");
}

struct StatKeys {
    AbilityStatType stat;
    const char* icon;
    const char* format;
    const char* details;
};

TEST(GameConstantsTables, AbilityStatKeys) {
    const StatKeys table[] = {
        {AbilityStatType::DURATION, "IconDuration", "CP_ABILITY_STAT_DURATION",
         "CP_ABILITY_STAT_UPGRADE_DETAILS_DURATION"},
        {AbilityStatType::DAMAGE, "IconDamage", "CP_ABILITY_STAT_DAMAGE",
         "CP_ABILITY_STAT_UPGRADE_DETAILS_DAMAGE"},
        {AbilityStatType::HEAL, "IconHP", "CP_ABILITY_STAT_HEAL", "CP_ABILITY_STAT_UPGRADE_DETAILS_HEAL"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(AbilityConstants::GetIconName(row.stat), row.icon);
        EXPECT_EQ(AbilityConstants::GetFormatKey(row.stat), row.format);
        EXPECT_EQ(AbilityConstants::GetUpgradeDetailsKey(row.stat), row.details);
    }
    try {
        AbilityConstants::GetIconName(static_cast<AbilityStatType>(9));
        ADD_FAILURE() << "expected a failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Failed to find icon name for stat type 9");
    }
}

class AbilitySlotCostTest : public test::ExtensionsTest {};

struct SlotCase {
    int32_t prestige;
    int32_t slot;
    int32_t cost;
};

TEST_F(AbilitySlotCostTest, StartingSlotsAreFreeBeforeTheFirstRerun) {
    content().InitialSetup->AbilitySlotCosts = {100, 200, 300};
    const SlotCase table[] = {
        {0, 0, 0},   {0, 2, 0},   {0, 3, 100}, {0, 5, 300}, {0, 6, 0},
        {1, 0, 100}, {1, 2, 300}, {1, 3, 0},   {2, -1, 0},
    };
    for (const auto& row : table) {
        app.prestige = row.prestige;
        EXPECT_EQ(AbilityConstants::GetCostForSlot(row.slot), row.cost)
            << "rerun " << row.prestige << " slot " << row.slot;
    }
}

TEST_F(AbilitySlotCostTest, NextSlotCostFollowsTheUnlockedCount) {
    content().InitialSetup->AbilitySlotCosts = {100, 200, 300};
    app.prestige = 1;
    app.unlockedSlots = 3;
    EXPECT_EQ(AbilityConstants::GetNextSlotCost(), 0);
    app.unlockedSlots = 1;
    EXPECT_EQ(AbilityConstants::GetNextSlotCost(), 200);
    app.unlockedSlots = 0;
    EXPECT_EQ(AbilityConstants::GetNextSlotCost(), 100);
}

class StageConstantsLogTest : public platform::testkit::EngineTest {};

TEST_F(StageConstantsLogTest, UnknownStageLogsAndGivesItsValue) {
    EXPECT_EQ(StageConstants::EpisodeStageToInt(static_cast<EpisodeStageType>(42)), 42);
    EXPECT_TRUE(logs().contains("StageConstants.EpisodeStageToInt does not have an entry for 42"));
}

}  // namespace
