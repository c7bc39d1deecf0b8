/*
 * Expands a compact table into weapon definitions. Each row holds three spellings of one weapon's
 * name, and the loop joins them to fixed prefixes and suffixes to form the ids, template names,
 * text key and asset names. A row with a season also becomes a collectable. A pickup that is
 * spelled unlike its weapon goes through PickupKey.
 */
#include "content/populate_weapons_data.hpp"

#include <cstdint>
#include <string>

namespace kvo::zeph {

namespace {

// The spellings must agree within a row, as in rum_bottle, RumBottle and RUM_BOTTLE, because
// nothing derives one from another or compares them.
struct Row {
    const char* key;
    const char* name;
    const char* word;
    WeaponSize size;
    int32_t cost;
    // The seasonal collectables; null for the ordinary skins.
    const char* seasonalOfferingId;
};

using enum WeaponSize;

const Row kRows[] = {
    {"anvil", "Anvil", "ANVIL", LARGE, 2500, nullptr},
    {"axe", "Axe", "AXE", MEDIUM, 2500, nullptr},
    {"brick", "Brick", "BRICK", SMALL, 2500, nullptr},
    {"car_rim", "CarRim", "CAR_RIM", LARGE, 2500, nullptr},
    {"crowbar", "Crowbar", "CROWBAR", MEDIUM, 2500, nullptr},
    {"explosive_barrel", "ExplosiveBarrel", "EXPLOSIVE_BARREL", LARGE, 2500, nullptr},
    {"fire_hydrant", "FireHydrant", "FIRE_HYDRANT", LARGE, 2500, nullptr},
    {"fire_poker", "FirePoker", "FIRE_POKER", MEDIUM, 2500, nullptr},
    {"globe", "Globe", "GLOBE", LARGE, 2500, nullptr},
    {"rum_bottle", "RumBottle", "RUM_BOTTLE", SMALL, 2500, nullptr},
    {"skull", "Skull", "SKULL", SMALL, 2500, nullptr},
    {"switchblade", "Switchblade", "SWITCHBLADE", SMALL, 2500, nullptr},
    {"sword", "Sword", "SWORD", MEDIUM, 2500, nullptr},
    {"toaster", "Toaster", "TOASTER", SMALL, 2500, nullptr},
    {"wrench", "Wrench", "WRENCH", MEDIUM, 2500, nullptr},
    {"pumpkin", "Pumpkin", "PUMPKIN", SMALL, 100, "Halloween"},
    {"butcher_knife", "ButcherKnife", "BUTCHER_KNIFE", MEDIUM, 100, "Halloween"},
    {"cauldron", "Cauldron", "CAULDRON", LARGE, 100, "Halloween"},
};

// The weapon pickups spell the butcher knife without its inner underscore.
std::string PickupKey(const std::string& key) {
    // Changes the pickup id alone: the record keeps the ID weapon_butcher_knife while its PickupID
    // becomes pickup_weapon_butcherknife. Other keys pass through as they are.
    return key == "butcher_knife" ? "butcherknife" : key;
}

}  // namespace

void PopulateWeaponsData::Populate(std::vector<std::shared_ptr<WeaponDefinition>>& list) {
    for (const Row& row : kRows) {
        const std::string name = row.name;
        // Serves as the library name and as the stem of the icon lookup: Axe gives
        // LibraryGPWeaponAxe and LibraryGPWeaponAxe_VUSpriteLookup.template.
        const std::string library = "LibraryGPWeapon" + name;
        auto vo = std::make_shared<WeaponDefinition>();
        vo->ID = std::string("weapon_") + row.key;
        vo->VisualTemplateID = "Visual_Weapon_" + name + ".template";
        vo->Size = row.size;
        vo->NameKey = std::string("CP_WEAPON_NAME_") + row.word;
        vo->Cost = row.cost;
        vo->AssetLibrary = library;
        vo->IconLookup = library + "_VUSpriteLookup.template";
        vo->IconName = "IconWeapon" + name;
        vo->DisplayTemplateID = "Display_Weapon_" + name + ".template";
        vo->HoldingWeaponTemplateID = "Holding_Weapon_" + name + ".template";
        vo->PickupID = "pickup_weapon_" + PickupKey(row.key);
        // The test keeps a null pointer out of the assignment; ordinary skins leave both fields at
        // the record's own defaults.
        if (row.seasonalOfferingId != nullptr) {
            vo->SeasonalOfferingId = row.seasonalOfferingId;
            vo->IsCollectableWeapon = true;
        }
        list.push_back(vo);
    }
}

}  // namespace kvo::zeph
