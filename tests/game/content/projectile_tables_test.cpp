/*
 * Compares the projectile and projectile weapon definitions that two populate calls append to a
 * list with tables written out by hand. Each table has a parameterized suite that takes a row
 * index, builds the list anew and compares the definition at that index with the row, so order
 * matters as much as content. A separate test starts from a list that already has an entry, to
 * show that populating appends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/populate_projectile_data.hpp"
#include "content/populate_projectile_weapons_data.hpp"

namespace kvo::zeph::test {
namespace {

// Expected values for one projectile. The speed is compared with EXPECT_EQ, which is exact, so use
// values that a float holds exactly or the same float literal as the data.
struct ProjectileRow {
    std::string id;
    std::string visual;
    int32_t damage;
    float speed;
    ActorType origin;
};

// Row order is part of the expectation: row i is checked against element i of the built list. The
// three held utensils deal 0 damage, and the last row is the one with a MINION origin and damage
// 2.
const std::vector<ProjectileRow> kProjectiles = {
    {"projectile_tentacle_wave", "Visual_Projectile_TentacleWave.template", 4, 4, ActorType::BOSS},
    {"projectile_gold_shot", "Visual_Projectile_GoldShot.template", 4, 4, ActorType::BOSS},
    {"projectile_pirate_barrel", "Visual_Projectile_Pirate_Barrel.template", 4, 2, ActorType::BOSS},
    {"projectile_engine", "Visual_ProjectileWeapon_CarEngine.template", 4, 5, ActorType::BOSS},
    {"projectile_tire", "Visual_ProjectileWeapon_CarTire.template", 4, 4, ActorType::BOSS},
    {"projectile_city_barrel", "Visual_Projectile_City_Barrel.template", 4, 2, ActorType::BOSS},
    {"projectile_spoon", "Visual_ProjectileWeapon_ThrowingSpoon.template", 4, 3, ActorType::BOSS},
    {"projectile_fork", "Visual_ProjectileWeapon_ThrowingFork.template", 4, 3, ActorType::BOSS},
    {"projectile_knife", "Visual_ProjectileWeapon_ThrowingKnife.template", 4, 3, ActorType::BOSS},
    {"projectile_held_spoon", "Visual_ProjectileWeapon_SmashingSpoon.template", 0, 1, ActorType::BOSS},
    {"projectile_held_fork", "Visual_ProjectileWeapon_SmashingFork.template", 0, 1, ActorType::BOSS},
    {"projectile_held_knife", "Visual_ProjectileWeapon_SmashingKnife.template", 0, 1, ActorType::BOSS},
    {"projectile_smash_wave", "Visual_Projectile_SmashWave.template", 4, 4, ActorType::BOSS},
    {"projectile_junkyard_barrel", "Visual_Projectile_Junkyard_Barrel.template", 4, 2, ActorType::BOSS},
    {"projectile_pen_wave", "Visual_Projectile_PenWave.template", 4, 4, ActorType::BOSS},
    {"projectile_quill_bullet", "Visual_ProjectileWeapon_QuillBullet.template", 4, 9, ActorType::BOSS},
    {"projectile_library_barrel", "Visual_Projectile_Library_Barrel.template", 4, 2, ActorType::BOSS},
    {"projectile_flyer_minion_shot", "Visual_Flyer_Minion_Shot.template", 2, 5, ActorType::MINION},
};

struct ProjectileWeaponRow {
    std::string id;
    std::string visual;
    float length;
};

// These nine visuals also occur in kProjectiles, so renaming a template there usually means a
// change here too. The order differs, though: utensils run fork, knife, spoon here and spoon,
// fork, knife above.
const std::vector<ProjectileWeaponRow> kProjectileWeapons = {
    {"projectile_weapon_car_engine", "Visual_ProjectileWeapon_CarEngine.template", 2.5f},
    {"projectile_weapon_car_tire", "Visual_ProjectileWeapon_CarTire.template", 2.5f},
    {"projectile_weapon_utensil_throwing_fork", "Visual_ProjectileWeapon_ThrowingFork.template", 2.5f},
    {"projectile_weapon_utensil_throwing_knife", "Visual_ProjectileWeapon_ThrowingKnife.template", 2.5f},
    {"projectile_weapon_utensil_throwing_spoon", "Visual_ProjectileWeapon_ThrowingSpoon.template", 2.5f},
    {"projectile_weapon_utensil_smashing_fork", "Visual_ProjectileWeapon_SmashingFork.template", 2.5f},
    {"projectile_weapon_utensil_smashing_knife", "Visual_ProjectileWeapon_SmashingKnife.template", 2.5f},
    {"projectile_weapon_utensil_smashing_spoon", "Visual_ProjectileWeapon_SmashingSpoon.template", 2.5f},
    {"projectile_weapon_quill_bullet", "Visual_ProjectileWeapon_QuillBullet.template", 0.5f},
};

// Starts from an empty list, so that list index and table row agree, and gives each test its own
// list.
std::vector<std::shared_ptr<ProjectileDefinition>> BuiltProjectiles() {
    std::vector<std::shared_ptr<ProjectileDefinition>> list;
    PopulateProjectileData::Populate(list);
    return list;
}

class ProjectileRowTest : public ::testing::TestWithParam<size_t> {};

TEST_P(ProjectileRowTest, MatchesItsRowAtItsPlace) {
    const auto list = BuiltProjectiles();
    // ASSERT rather than EXPECT, because it leaves the test on a size mismatch, before the index
    // below could run past the end of the shorter list.
    ASSERT_EQ(list.size(), kProjectiles.size());
    const ProjectileRow& row = kProjectiles[GetParam()];
    const ProjectileDefinition& vo = *list[GetParam()];
    EXPECT_EQ(vo.ID, row.id);
    EXPECT_EQ(vo.VisualTemplateID, row.visual);
    EXPECT_EQ(vo.Damage, row.damage);
    EXPECT_EQ(vo.SpeedModifierRelativeToCharacter, row.speed);
    EXPECT_EQ(vo.OriginatingActorType, row.origin);
}

// The range excludes its end, so the 18 rows give indices 0 to 17. The lambda turns the ID into
// the test name suffix, so IDs must stay unique and consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Projectiles, ProjectileRowTest, ::testing::Range<size_t>(0, kProjectiles.size()),
                         [](const auto& info) { return kProjectiles[info.param].id; });

TEST(ProjectileTableTest, EighteenUniqueIdsAppendedBehindWhatTheListHolds) {
    // The default-made entry takes index 0. Populating must leave it there and put its own 18
    // behind it, which gives 19 entries with the first new one at index 1.
    std::vector<std::shared_ptr<ProjectileDefinition>> list = {std::make_shared<ProjectileDefinition>()};
    PopulateProjectileData::Populate(list);
    ASSERT_EQ(list.size(), 19u);
    EXPECT_EQ(list[1]->ID, "projectile_tentacle_wave");
    std::set<std::string> ids;
    // Skips the entry made by the test. The set drops duplicates, so a repeated ID would bring its
    // size below 18.
    for (size_t i = 1; i < list.size(); ++i) ids.insert(list[i]->ID);
    EXPECT_EQ(ids.size(), 18u);
}

class ProjectileWeaponRowTest : public ::testing::TestWithParam<size_t> {};

TEST_P(ProjectileWeaponRowTest, MatchesItsRowAtItsPlace) {
    std::vector<std::shared_ptr<ProjectileWeaponDefinition>> list;
    PopulateProjectileWeaponsData::Populate(list);
    // Guards the indexing below, which relies on both lists being equally long.
    ASSERT_EQ(list.size(), kProjectileWeapons.size());
    const ProjectileWeaponRow& row = kProjectileWeapons[GetParam()];
    EXPECT_EQ(list[GetParam()]->ID, row.id);
    EXPECT_EQ(list[GetParam()]->VisualTemplateID, row.visual);
    EXPECT_EQ(list[GetParam()]->Length, row.length);
}

INSTANTIATE_TEST_SUITE_P(ProjectileWeapons, ProjectileWeaponRowTest,
                         ::testing::Range<size_t>(0, kProjectileWeapons.size()),
                         [](const auto& info) { return kProjectileWeapons[info.param].id; });

}  // namespace
}  // namespace kvo::zeph::test
