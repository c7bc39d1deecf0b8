/*
 * Checks the skin unlock rules and weapon sets that PopulateSkinData::Populate writes into a
 * SkinDataDefinition. The first test compares a fresh record with literal values, including the
 * order of the keyed entries. The second starts from a record that already holds data and shows
 * that old entries are dropped, not merged.
 */
#include "content/populate_skin_data.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "run/definitions/skin_data_definition.hpp"

namespace kvo::zeph::test {
namespace {

using SizeMap = std::vector<std::pair<std::string, std::string>>;

// Builds the expected map in the fixed order small, medium, large. The order matters because it is
// compared with items(), which is a sequence.
SizeMap Set(const char* small, const char* medium, const char* large) {
    return {{"weapon_size_small", small}, {"weapon_size_medium", medium}, {"weapon_size_large", large}};
}

TEST(PopulateSkinDataTest, UnlockRulesAndWeaponSetsMatchTheTable) {
    SkinDataDefinition vo;
    PopulateSkinData::Populate(vo);
    EXPECT_EQ(vo.CharacterBonusSkinUnlockLevels, (std::vector<int32_t>{3, 8, 13, 18}));
    EXPECT_EQ(vo.EpisodeSkinUnlockStage, EpisodeStageType::STAGE_5);
    EXPECT_EQ(vo.GoldSkinUnlockStat, 1000000);
    ASSERT_NE(vo.DefaultWeaponSet, nullptr);
    EXPECT_EQ(vo.DefaultWeaponSet->SizeMap.items(), Set("weapon_brick", "weapon_axe", "weapon_anvil"));

    const std::pair<std::string, SizeMap> episodes[] = {
        {"episode_1", Set("weapon_rum_bottle", "weapon_sword", "weapon_explosive_barrel")},
        {"episode_2", Set("weapon_switchblade", "weapon_wrench", "weapon_fire_hydrant")},
        {"episode_3", Set("weapon_toaster", "weapon_crowbar", "weapon_car_rim")},
        {"episode_4", Set("weapon_skull", "weapon_fire_poker", "weapon_globe")},
    };
    // Fatal, because the loop indexes the record's items up to the length of the expected table.
    ASSERT_EQ(vo.EpisodeWeaponSets.size(), std::size(episodes));
    for (size_t i = 0; i < std::size(episodes); ++i) {
        // Adds the episode id to failures inside this pass, whose checks carry no message of their
        // own.
        SCOPED_TRACE(episodes[i].first);
        const auto& [episode, set] = vo.EpisodeWeaponSets.items()[i];
        EXPECT_EQ(episode, episodes[i].first);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->SizeMap.items(), episodes[i].second);
    }
    const std::vector<std::pair<std::string, EpisodeStageType>> stages = {
        {"weapon_size_small", EpisodeStageType::STAGE_2},
        {"weapon_size_medium", EpisodeStageType::STAGE_3},
        {"weapon_size_large", EpisodeStageType::STAGE_4}};
    EXPECT_EQ(vo.WeaponSizeUnlockStages.items(), stages);
}

TEST(PopulateSkinDataTest, ReplacesWhatTheRecordHeld) {
    SkinDataDefinition vo;
    vo.CharacterBonusSkinUnlockLevels = {1};
    // This key is absent from the populated table, so a merge would leave four entries where the
    // check below expects three.
    vo.WeaponSizeUnlockStages.set("weapon_size_tiny", EpisodeStageType::STAGE_1);
    PopulateSkinData::Populate(vo);
    EXPECT_EQ(vo.CharacterBonusSkinUnlockLevels.size(), 4u);
    EXPECT_EQ(vo.WeaponSizeUnlockStages.size(), 3u);
}

}  // namespace
}  // namespace kvo::zeph::test
