/*
 * Creates one record per table row for the seasonal weapon drops and appends it to the caller's
 * list. The rows carry the ids and the asset library; the type, drop chance and season are the
 * same for all.
 */
#include "content/populate_collectable_data.hpp"

#include "run/definitions/collectable_definition.hpp"

namespace kvo::zeph {

namespace {

struct CollectableRow {
    const char* id;
    const char* ownedID;
    const char* assetLibrary;
};

// The pickup of each drop has the drop's id.
constexpr CollectableRow COLLECTABLES[] = {
    {"pickup_unlock_pumpkin", "weapon_pumpkin", "LibraryGPWeaponPumpkin"},
    {"pickup_unlock_butcherknife", "weapon_butcher_knife", "LibraryGPWeaponButcherKnife"},
    {"pickup_unlock_cauldron", "weapon_cauldron", "LibraryGPWeaponCauldron"},
};

}  // namespace

void PopulateCollectableData::Populate(std::vector<std::shared_ptr<CollectableDefinition>>& target) {
    for (const CollectableRow& row : COLLECTABLES) {
        auto collectable = std::make_shared<CollectableDefinition>();
        collectable->ID = row.id;
        collectable->CollectableType = CollectableType::WEAPON_UNLOCK;
        // One table id fills both fields, so renaming a drop also renames the pickup it refers to.
        collectable->PickupID = row.id;
        collectable->OwnedID = row.ownedID;
        collectable->AssetLibrary = row.assetLibrary;
        // Applies to every row; a drop with its own chance would need a new column.
        collectable->DropChance = 0.1f;
        collectable->SeasonalEvent = "Halloween";
        target.push_back(collectable);
    }
}

}  // namespace kvo::zeph
