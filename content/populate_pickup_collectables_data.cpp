/*
 * Turns each row of a fixed table into a new pickup record and appends it to the caller's list.
 * The rows are constant, so a new pickup of these kinds needs only another row.
 */
#include "content/populate_pickup_collectables_data.hpp"

namespace kvo::zeph {

namespace {

// Holds the text as pointers to string literals, which live as long as the program. The weapon ID
// is null for pickups that unlock no weapon.
struct Row {
    const char* id;
    const char* visual;
    PickupType type;
    const char* weaponID;
};

using enum PickupType;

// The unlock pickups reuse the visuals of the matching weapon pickups.
const Row kRows[] = {
    {"pickup_vuzez_edir_x1", "Visual_Pickup_VuzezEdir.template", VUZEZ_EDIR, nullptr},
    {"pickup_vuzez_edir_x2", "Visual_Pickup_VuzezEdir_X2.template", VUZEZ_EDIR, nullptr},
    {"pickup_vuzez_edir_x4", "Visual_Pickup_VuzezEdir_X4.template", VUZEZ_EDIR, nullptr},
    {"pickup_vuzez_edir_x6", "Visual_Pickup_VuzezEdir_X6.template", VUZEZ_EDIR, nullptr},
    {"pickup_health", "Visual_Pickup_Health.template", HEALTH, nullptr},
    {"pickup_energy", "Visual_Pickup_Energy.template", ENERGY, nullptr},
    {"pickup_unlock_pumpkin", "Visual_Pickup_Weapon_Pumpkin.template", WEAPON_UNLOCK, "weapon_pumpkin"},
    {"pickup_unlock_cauldron", "Visual_Pickup_Weapon_Cauldron.template", WEAPON_UNLOCK, "weapon_cauldron"},
    {"pickup_unlock_butcherknife", "Visual_Pickup_Weapon_ButcherKnife.template", WEAPON_UNLOCK,
     "weapon_butcher_knife"},
};

}  // namespace

void PopulatePickupCollectablesData::Populate(std::vector<std::shared_ptr<PickupDefinition>>& list) {
    for (const Row& row : kRows) {
        auto vo = std::make_shared<PickupDefinition>();
        vo->ID = row.id;
        vo->VisualTemplateID = row.visual;
        vo->Type = row.type;
        // Null marks a row without a weapon, and WeaponID then keeps its constructed value. A null
        // pointer must not reach a string assignment.
        if (row.weaponID != nullptr) vo->WeaponID = row.weaponID;
        list.push_back(vo);
    }
}

}  // namespace kvo::zeph
