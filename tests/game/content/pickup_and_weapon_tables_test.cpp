/*
 * Checks the pickup and weapon content lists against tables of expected values. The parameterised
 * tests take an index, fill a fresh list through one of the Populate calls and compare the record
 * at that index with the row at the same index, so content and order are both pinned. One weapon
 * table serves the weapon list and the weapon pickup list, which therefore have to stay in step.
 * The plain tests at the end look at a whole list or across two lists.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/populate_pickup_collectables_data.hpp"
#include "content/populate_pickup_weapons_data.hpp"
#include "content/populate_weapons_data.hpp"

namespace kvo::zeph::test {
namespace {

using Pickups = std::vector<std::shared_ptr<PickupDefinition>>;
using Weapons = std::vector<std::shared_ptr<WeaponDefinition>>;

struct PickupRow {
    std::string id;
    std::string visual;
    PickupType type;
    std::string weaponID;
};

// Row order is part of the expectation: index 4 has to be pickup_health in the built list too. The
// visual is written out because it does not always follow from the id: pickup_vuzez_edir_x1 has no
// X1 in its template name.
const std::vector<PickupRow> kCollectablePickups = {
    {"pickup_vuzez_edir_x1", "Visual_Pickup_VuzezEdir.template", PickupType::VUZEZ_EDIR, ""},
    {"pickup_vuzez_edir_x2", "Visual_Pickup_VuzezEdir_X2.template", PickupType::VUZEZ_EDIR, ""},
    {"pickup_vuzez_edir_x4", "Visual_Pickup_VuzezEdir_X4.template", PickupType::VUZEZ_EDIR, ""},
    {"pickup_vuzez_edir_x6", "Visual_Pickup_VuzezEdir_X6.template", PickupType::VUZEZ_EDIR, ""},
    {"pickup_health", "Visual_Pickup_Health.template", PickupType::HEALTH, ""},
    {"pickup_energy", "Visual_Pickup_Energy.template", PickupType::ENERGY, ""},
    {"pickup_unlock_pumpkin", "Visual_Pickup_Weapon_Pumpkin.template", PickupType::WEAPON_UNLOCK,
     "weapon_pumpkin"},
    {"pickup_unlock_cauldron", "Visual_Pickup_Weapon_Cauldron.template", PickupType::WEAPON_UNLOCK,
     "weapon_cauldron"},
    {"pickup_unlock_butcherknife", "Visual_Pickup_Weapon_ButcherKnife.template", PickupType::WEAPON_UNLOCK,
     "weapon_butcher_knife"},
};

// One weapon per row: its key, its name in asset keys, its copy-key word, size, price, seasonal id
// and the id of its weapon pickup.
struct WeaponRow {
    // Follows weapon_ in the weapon's ID and also serves as the test name, so it has to be unique
    // and hold nothing but letters, digits and underscores.
    std::string key;
    std::string name;
    std::string word;
    WeaponSize size;
    int32_t cost;
    // Empty for a weapon without a seasonal offering; a filled value also means that
    // IsCollectableWeapon is expected to be true.
    std::string seasonal;
    // Spelled out because it does not always follow from the key: butcher_knife goes with
    // pickup_weapon_butcherknife.
    std::string pickupID;
};

// A new weapon needs a row here at the same place as in both built lists, and new totals in the
// size count test below.
const std::vector<WeaponRow> kWeapons = {
    {"anvil", "Anvil", "ANVIL", WeaponSize::LARGE, 2500, "", "pickup_weapon_anvil"},
    {"axe", "Axe", "AXE", WeaponSize::MEDIUM, 2500, "", "pickup_weapon_axe"},
    {"brick", "Brick", "BRICK", WeaponSize::SMALL, 2500, "", "pickup_weapon_brick"},
    {"car_rim", "CarRim", "CAR_RIM", WeaponSize::LARGE, 2500, "", "pickup_weapon_car_rim"},
    {"crowbar", "Crowbar", "CROWBAR", WeaponSize::MEDIUM, 2500, "", "pickup_weapon_crowbar"},
    {"explosive_barrel", "ExplosiveBarrel", "EXPLOSIVE_BARREL", WeaponSize::LARGE, 2500, "",
     "pickup_weapon_explosive_barrel"},
    {"fire_hydrant", "FireHydrant", "FIRE_HYDRANT", WeaponSize::LARGE, 2500, "",
     "pickup_weapon_fire_hydrant"},
    {"fire_poker", "FirePoker", "FIRE_POKER", WeaponSize::MEDIUM, 2500, "", "pickup_weapon_fire_poker"},
    {"globe", "Globe", "GLOBE", WeaponSize::LARGE, 2500, "", "pickup_weapon_globe"},
    {"rum_bottle", "RumBottle", "RUM_BOTTLE", WeaponSize::SMALL, 2500, "", "pickup_weapon_rum_bottle"},
    {"skull", "Skull", "SKULL", WeaponSize::SMALL, 2500, "", "pickup_weapon_skull"},
    {"switchblade", "Switchblade", "SWITCHBLADE", WeaponSize::SMALL, 2500, "", "pickup_weapon_switchblade"},
    {"sword", "Sword", "SWORD", WeaponSize::MEDIUM, 2500, "", "pickup_weapon_sword"},
    {"toaster", "Toaster", "TOASTER", WeaponSize::SMALL, 2500, "", "pickup_weapon_toaster"},
    {"wrench", "Wrench", "WRENCH", WeaponSize::MEDIUM, 2500, "", "pickup_weapon_wrench"},
    {"pumpkin", "Pumpkin", "PUMPKIN", WeaponSize::SMALL, 100, "Halloween", "pickup_weapon_pumpkin"},
    {"butcher_knife", "ButcherKnife", "BUTCHER_KNIFE", WeaponSize::MEDIUM, 100, "Halloween",
     "pickup_weapon_butcherknife"},
    {"cauldron", "Cauldron", "CAULDRON", WeaponSize::LARGE, 100, "Halloween", "pickup_weapon_cauldron"},
};

class CollectablePickupRowTest : public ::testing::TestWithParam<size_t> {};

TEST_P(CollectablePickupRowTest, MatchesItsRowAtItsPlace) {
    Pickups list;
    PopulatePickupCollectablesData::Populate(list);
    // Stops before the indexing below, which would read past the end if the list were shorter than
    // the table.
    ASSERT_EQ(list.size(), kCollectablePickups.size());
    const PickupRow& row = kCollectablePickups[GetParam()];
    const PickupDefinition& vo = *list[GetParam()];
    EXPECT_EQ(vo.ID, row.id);
    EXPECT_EQ(vo.VisualTemplateID, row.visual);
    EXPECT_EQ(vo.Type, row.type);
    EXPECT_EQ(vo.WeaponID, row.weaponID);
}

// The end of Range is exclusive, so nine rows give the indices 0 to 8. The ids can double as test
// names because they hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(CollectablePickups, CollectablePickupRowTest,
                         ::testing::Range<size_t>(0, kCollectablePickups.size()),
                         [](const auto& info) { return kCollectablePickups[info.param].id; });

class WeaponRowTest : public ::testing::TestWithParam<size_t> {};

TEST_P(WeaponRowTest, WeaponMatchesItsRowAtItsPlace) {
    Weapons list;
    PopulateWeaponsData::Populate(list);
    ASSERT_EQ(list.size(), kWeapons.size());
    const WeaponRow& row = kWeapons[GetParam()];
    const WeaponDefinition& vo = *list[GetParam()];
    // The expected names are joined from the row's three spellings: for car_rim they are
    // weapon_car_rim, Visual_Weapon_CarRim.template and CP_WEAPON_NAME_CAR_RIM.
    EXPECT_EQ(vo.ID, "weapon_" + row.key);
    EXPECT_EQ(vo.VisualTemplateID, "Visual_Weapon_" + row.name + ".template");
    EXPECT_EQ(vo.NameKey, "CP_WEAPON_NAME_" + row.word);
    EXPECT_EQ(vo.Size, row.size);
    EXPECT_EQ(vo.Cost, row.cost);
    EXPECT_EQ(vo.AssetLibrary, "LibraryGPWeapon" + row.name);
    EXPECT_EQ(vo.IconLookup, "LibraryGPWeapon" + row.name + "_VUSpriteLookup.template");
    EXPECT_EQ(vo.IconName, "IconWeapon" + row.name);
    EXPECT_EQ(vo.DisplayTemplateID, "Display_Weapon_" + row.name + ".template");
    EXPECT_EQ(vo.HoldingWeaponTemplateID, "Holding_Weapon_" + row.name + ".template");
    EXPECT_EQ(vo.PickupID, row.pickupID);
    EXPECT_EQ(vo.InitialThrowYaw, 0.0f);
    EXPECT_EQ(vo.SeasonalOfferingId, row.seasonal);
    EXPECT_EQ(vo.IsCollectableWeapon, !row.seasonal.empty());
}

// Runs over the same rows as the test above, so a weapon and its pickup must share an index. The
// link is checked from both ends: the weapon's PickupID and this pickup's ID are compared with one
// column, and this WeaponID has to equal the weapon's ID.
TEST_P(WeaponRowTest, WeaponPickupAtTheSamePlaceGivesTheWeapon) {
    Pickups list;
    PopulatePickupWeaponsData::Populate(list);
    ASSERT_EQ(list.size(), kWeapons.size());
    const WeaponRow& row = kWeapons[GetParam()];
    const PickupDefinition& vo = *list[GetParam()];
    EXPECT_EQ(vo.ID, row.pickupID);
    EXPECT_EQ(vo.VisualTemplateID, "Visual_Pickup_Weapon_" + row.name + ".template");
    EXPECT_EQ(vo.Type, PickupType::WEAPON);
    EXPECT_EQ(vo.WeaponID, "weapon_" + row.key);
}

INSTANTIATE_TEST_SUITE_P(Weapons, WeaponRowTest, ::testing::Range<size_t>(0, kWeapons.size()),
                         [](const auto& info) { return kWeapons[info.param].key; });

// Uses full literals instead of joined strings, so a mistake in the way the row test builds its
// names would show up here.
TEST(PickupAndWeaponTablesTest, FirstWeaponIsTheAnvilWithEveryField) {
    Weapons list;
    PopulateWeaponsData::Populate(list);
    ASSERT_FALSE(list.empty());
    const WeaponDefinition& anvil = *list.front();
    EXPECT_EQ(anvil.ID, "weapon_anvil");
    EXPECT_EQ(anvil.VisualTemplateID, "Visual_Weapon_Anvil.template");
    EXPECT_EQ(anvil.NameKey, "CP_WEAPON_NAME_ANVIL");
    EXPECT_EQ(anvil.AssetLibrary, "LibraryGPWeaponAnvil");
    EXPECT_EQ(anvil.IconLookup, "LibraryGPWeaponAnvil_VUSpriteLookup.template");
    EXPECT_EQ(anvil.IconName, "IconWeaponAnvil");
    EXPECT_EQ(anvil.DisplayTemplateID, "Display_Weapon_Anvil.template");
    EXPECT_EQ(anvil.HoldingWeaponTemplateID, "Holding_Weapon_Anvil.template");
    EXPECT_EQ(anvil.GetDamage(), 3);
}

TEST(PickupAndWeaponTablesTest, SixWeaponsOfEachSize) {
    Weapons list;
    PopulateWeaponsData::Populate(list);
    int counts[3] = {0, 0, 0};
    // The size's numeric value is the index, so the WeaponSize values in the list have to be 0, 1
    // or 2 to stay inside the array.
    for (const auto& vo : list) ++counts[static_cast<int>(vo->Size)];
    EXPECT_EQ(counts[0], 6);
    EXPECT_EQ(counts[1], 6);
    EXPECT_EQ(counts[2], 6);
}

// For each unlock pickup, scans the weapon pickups for the one with the same WeaponID and compares
// the visuals: pickup_unlock_pumpkin meets pickup_weapon_pumpkin through weapon_pumpkin.
TEST(PickupAndWeaponTablesTest, UnlockPickupsReuseTheVisualsOfTheMatchingWeaponPickups) {
    Pickups collectables;
    PopulatePickupCollectablesData::Populate(collectables);
    Pickups weapons;
    PopulatePickupWeaponsData::Populate(weapons);
    int unlocks = 0;
    for (const auto& unlock : collectables) {
        if (unlock->Type != PickupType::WEAPON_UNLOCK) continue;
        ++unlocks;
        int matches = 0;
        for (const auto& pickup : weapons) {
            if (pickup->WeaponID != unlock->WeaponID) continue;
            ++matches;
            EXPECT_EQ(pickup->VisualTemplateID, unlock->VisualTemplateID) << unlock->ID;
        }
        // Without this count an unlock whose WeaponID matches nothing would pass, since the
        // comparison inside the loop would not run.
        EXPECT_EQ(matches, 1) << unlock->ID;
    }
    EXPECT_EQ(unlocks, 3);
}

}  // namespace
}  // namespace kvo::zeph::test
