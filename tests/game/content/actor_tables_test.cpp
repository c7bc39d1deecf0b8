#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/populate_boss_minion_data.hpp"
#include "content/populate_game_actor_data.hpp"
#include "content/populate_obstacles_data.hpp"
#include "content/populate_platform_data.hpp"

namespace kvo::zeph::test {
namespace {

struct MinionRow {
    std::string id;
    std::string visual;
    int32_t hitPoints;
    int32_t contactDamage;
    float speed;
    int32_t experience;
    int32_t vuzezEdir;
};

const std::vector<MinionRow> kMinions = {
    {"minion_goomba", "Visual_Minion_Walker.template", 1, 1, 1.33f, 5, 10},
    {"minion_flyer", "Visual_Minion_Flyer.template", 1, 0, 1.0f, 10, 20},
    {"minion_jumper", "Visual_Minion_Jumper.template", 1, 2, 1.0f, 10, 20},
};

class MinionRowTest : public ::testing::TestWithParam<size_t> {};

TEST_P(MinionRowTest, MatchesItsRowAtItsPlace) {
    std::vector<std::shared_ptr<MinionDefinition>> list;
    PopulateBossMinionData::Populate(list);
    ASSERT_EQ(list.size(), kMinions.size());
    const MinionRow& row = kMinions[GetParam()];
    const MinionDefinition& vo = *list[GetParam()];
    EXPECT_EQ(vo.ID, row.id);
    EXPECT_EQ(vo.VisualTemplateID, row.visual);
    EXPECT_EQ(vo.TotalHitPoints, row.hitPoints);
    EXPECT_EQ(vo.ContactDamage, row.contactDamage);
    EXPECT_EQ(vo.SpeedModifierRelativeToCharacter, row.speed);
    EXPECT_EQ(vo.RewardedExperiencePoints, row.experience);
    EXPECT_EQ(vo.RewardedVuzezEdir, row.vuzezEdir);
}

INSTANTIATE_TEST_SUITE_P(Minions, MinionRowTest, ::testing::Range<size_t>(0, kMinions.size()),
                         [](const auto& info) { return kMinions[info.param].id; });

struct ActorRow {
    std::string id;
    std::string visual;
};

const std::vector<ActorRow> kObstacles = {
    {"obstacle_pirate_small", "Visual_Obstacle_Pirate_Small.template"},
    {"obstacle_pirate_medium", "Visual_Obstacle_Pirate_Medium.template"},
    {"obstacle_pirate_large", "Visual_Obstacle_Pirate_Large.template"},
    {"obstacle_city_small", "Visual_Obstacle_City_Small.template"},
    {"obstacle_city_medium", "Visual_Obstacle_City_Medium.template"},
    {"obstacle_city_large", "Visual_Obstacle_City_Large.template"},
    {"obstacle_junkyard_small", "Visual_Obstacle_Junkyard_Small.template"},
    {"obstacle_junkyard_medium", "Visual_Obstacle_Junkyard_Medium.template"},
    {"obstacle_junkyard_large", "Visual_Obstacle_Junkyard_Large.template"},
    {"obstacle_library_small", "Visual_Obstacle_Library_Small.template"},
    {"obstacle_library_medium", "Visual_Obstacle_Library_Medium.template"},
    {"obstacle_library_large", "Visual_Obstacle_Library_Large.template"},
};

const std::vector<ActorRow> kPlatforms = {
    {"platform_pirate", "Visual_Platform_Pirate.template"},
    {"platform_pirate_ramp", "Visual_Platform_Pirate_Ramp.template"},
    {"platform_city", "Visual_Platform_City.template"},
    {"platform_city_ramp", "Visual_Platform_City_Ramp.template"},
    {"platform_junkyard", "Visual_Platform_Junkyard.template"},
    {"platform_junkyard_ramp", "Visual_Platform_Junkyard_Ramp.template"},
    {"platform_library", "Visual_Platform_Library.template"},
    {"platform_library_ramp", "Visual_Platform_Library_Ramp.template"},
};

template <typename T>
void ExpectRows(const std::vector<std::shared_ptr<T>>& list, const std::vector<ActorRow>& rows) {
    ASSERT_EQ(list.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].id);
        EXPECT_EQ(list[i]->ID, rows[i].id);
        EXPECT_EQ(list[i]->VisualTemplateID, rows[i].visual);
    }
}

TEST(ActorTablesTest, TwelveObstaclesWorldByWorldSizeBySizeEachCostingOneHitPoint) {
    std::vector<std::shared_ptr<ObstacleDefinition>> list;
    PopulateObstaclesData::Populate(list);
    ExpectRows(list, kObstacles);
    for (const auto& vo : list) EXPECT_EQ(vo->Damage, 1) << vo->ID;
}

TEST(ActorTablesTest, EightPlatformsAPlatformAndARampPerWorld) {
    std::vector<std::shared_ptr<PlatformDefinition>> list;
    PopulatePlatformData::Populate(list);
    ExpectRows(list, kPlatforms);
}

TEST(ActorTablesTest, OneGameActor) {
    std::vector<std::shared_ptr<GameActorDefinition>> list;
    PopulateGameActorData::Populate(list);
    ExpectRows(list, {{"game_actor", "Visual_GameActor.template"}});
}

}  // namespace
}  // namespace kvo::zeph::test
