/*
 * Makes one pickup record for each of the eighteen table rows, building the pickup ID and visual
 * name from fixed prefixes. The weapon ID is copied from the row unchanged, which links the pickup
 * to its weapon.
 */
#include "content/populate_pickup_weapons_data.hpp"

#include <string>

namespace kvo::zeph {

namespace {

// Keeps three spellings of one weapon, since none can be derived safely from another.
struct Row {
    const char* key;
    const char* visualName;
    const char* weaponID;
};

// The butcher knife's pickup key has no inner underscore, unlike its weapon id.
const Row kRows[] = {
    {"anvil", "Anvil", "weapon_anvil"},
    {"axe", "Axe", "weapon_axe"},
    {"brick", "Brick", "weapon_brick"},
    {"car_rim", "CarRim", "weapon_car_rim"},
    {"crowbar", "Crowbar", "weapon_crowbar"},
    {"explosive_barrel", "ExplosiveBarrel", "weapon_explosive_barrel"},
    {"fire_hydrant", "FireHydrant", "weapon_fire_hydrant"},
    {"fire_poker", "FirePoker", "weapon_fire_poker"},
    {"globe", "Globe", "weapon_globe"},
    {"rum_bottle", "RumBottle", "weapon_rum_bottle"},
    {"skull", "Skull", "weapon_skull"},
    {"switchblade", "Switchblade", "weapon_switchblade"},
    {"sword", "Sword", "weapon_sword"},
    {"toaster", "Toaster", "weapon_toaster"},
    {"wrench", "Wrench", "weapon_wrench"},
    {"pumpkin", "Pumpkin", "weapon_pumpkin"},
    {"butcherknife", "ButcherKnife", "weapon_butcher_knife"},
    {"cauldron", "Cauldron", "weapon_cauldron"},
};

}  // namespace

void PopulatePickupWeaponsData::Populate(std::vector<std::shared_ptr<PickupDefinition>>& list) {
    for (const Row& row : kRows) {
        auto vo = std::make_shared<PickupDefinition>();
        // The row "car_rim" gives "pickup_weapon_car_rim", with the visual
        // "Visual_Pickup_Weapon_CarRim.template". Changing a key changes the ID that other data
        // must use.
        vo->ID = std::string("pickup_weapon_") + row.key;
        vo->VisualTemplateID = std::string("Visual_Pickup_Weapon_") + row.visualName + ".template";
        vo->Type = PickupType::WEAPON;
        vo->WeaponID = row.weaponID;
        list.push_back(vo);
    }
}

}  // namespace kvo::zeph
