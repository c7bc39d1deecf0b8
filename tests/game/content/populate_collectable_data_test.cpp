/*
 * Fills a list through PopulateCollectableData::Populate and compares it, position by position,
 * with three expected Halloween weapon unlocks.
 */
#include "content/populate_collectable_data.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "run/definitions/collectable_definition.hpp"

namespace kvo::zeph::test {
namespace {

TEST(PopulateCollectableDataTest, ThreeHalloweenWeaponUnlocksInOrder) {
    struct Row {
        std::string id;
        // Written out rather than derived from id, because the spellings differ:
        // pickup_unlock_butcherknife unlocks weapon_butcher_knife.
        std::string ownedID;
        std::string assetLibrary;
    };
    const Row rows[] = {
        {"pickup_unlock_pumpkin", "weapon_pumpkin", "LibraryGPWeaponPumpkin"},
        {"pickup_unlock_butcherknife", "weapon_butcher_knife", "LibraryGPWeaponButcherKnife"},
        {"pickup_unlock_cauldron", "weapon_cauldron", "LibraryGPWeaponCauldron"},
    };
    std::vector<std::shared_ptr<CollectableDefinition>> list;
    PopulateCollectableData::Populate(list);
    ASSERT_EQ(list.size(), std::size(rows));
    // Sums the chances across the loop so that the total is checked as well as each single value.
    float chances = 0.0f;
    for (size_t i = 0; i < std::size(rows); ++i) {
        // Adds the row's id to any failure in this pass, since the checks themselves do not say
        // which record they concern.
        SCOPED_TRACE(rows[i].id);
        const CollectableDefinition& c = *list[i];
        EXPECT_EQ(c.ID, rows[i].id);
        // The pickup is expected to carry the same id as the collectable itself.
        EXPECT_EQ(c.PickupID, rows[i].id);
        EXPECT_EQ(c.OwnedID, rows[i].ownedID);
        EXPECT_EQ(c.AssetLibrary, rows[i].assetLibrary);
        EXPECT_EQ(c.CollectableType, CollectableType::WEAPON_UNLOCK);
        EXPECT_EQ(c.SeasonalEvent, "Halloween");
        EXPECT_FLOAT_EQ(c.DropChance, 0.1f);
        chances += c.DropChance;
    }
    // 0.1 has no exact float form, so the sum of three is compared with a tolerance of a few units
    // in the last place.
    EXPECT_FLOAT_EQ(chances, 0.3f);
}

}  // namespace
}  // namespace kvo::zeph::test
