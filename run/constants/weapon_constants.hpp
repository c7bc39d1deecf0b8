#pragma once
// Weapon size ids, the damage of each size, and the ids and icon names of the weapon skins.
#include <cstdint>
#include <string>
#include <string_view>

#include "run/constants/detail/id_map.hpp"
#include "run/constants/weapon_size.hpp"

namespace kvo::zeph {

class WeaponConstants {
public:
    WeaponConstants() = delete;

    static constexpr int32_t DAMAGE_LIGHT = 1;
    static constexpr int32_t DAMAGE_MEDIUM = 2;
    static constexpr int32_t DAMAGE_HEAVY = 3;

    static constexpr const char* ID_ANVIL = "weapon_anvil";
    static constexpr const char* ICON_ANVIL = "IconWeaponAnvil";
    static constexpr const char* ID_AXE = "weapon_axe";
    static constexpr const char* ICON_AXE = "IconWeaponAxe";
    static constexpr const char* ID_BRICK = "weapon_brick";
    static constexpr const char* ICON_BRICK = "IconWeaponBrick";
    static constexpr const char* ID_CAR_RIM = "weapon_car_rim";
    static constexpr const char* ICON_CAR_RIM = "IconWeaponCarRim";
    static constexpr const char* ID_CROWBAR = "weapon_crowbar";
    static constexpr const char* ICON_CROWBAR = "IconWeaponCrowbar";
    static constexpr const char* ID_EXPLOSIVE_BARREL = "weapon_explosive_barrel";
    static constexpr const char* ICON_EXPLOSIVE_BARREL = "IconWeaponExplosiveBarrel";
    static constexpr const char* ID_FIRE_HYDRANT = "weapon_fire_hydrant";
    static constexpr const char* ICON_FIRE_HYDRANT = "IconWeaponFireHydrant";
    static constexpr const char* ID_FIRE_POKER = "weapon_fire_poker";
    static constexpr const char* ICON_FIRE_POKER = "IconWeaponFirePoker";
    static constexpr const char* ID_GLOBE = "weapon_globe";
    static constexpr const char* ICON_GLOBE = "IconWeaponGlobe";
    static constexpr const char* ID_RUM_BOTTLE = "weapon_rum_bottle";
    static constexpr const char* ICON_RUM_BOTTLE = "IconWeaponRumBottle";
    static constexpr const char* ID_SKULL = "weapon_skull";
    static constexpr const char* ICON_SKULL = "IconWeaponSkull";
    static constexpr const char* ID_SWITCHBLADE = "weapon_switchblade";
    static constexpr const char* ICON_SWITCHBLADE = "IconWeaponSwitchblade";
    static constexpr const char* ID_SWORD = "weapon_sword";
    static constexpr const char* ICON_SWORD = "IconWeaponSword";
    static constexpr const char* ID_TOASTER = "weapon_toaster";
    static constexpr const char* ICON_TOASTER = "IconWeaponToaster";
    static constexpr const char* ID_WRENCH = "weapon_wrench";
    static constexpr const char* ICON_WRENCH = "IconWeaponWrench";
    static constexpr const char* ID_PUMPKIN = "weapon_pumpkin";
    static constexpr const char* ICON_PUMPKIN = "IconWeaponPumpkin";
    static constexpr const char* ID_BUTCHER_KNIFE = "weapon_butcher_knife";
    static constexpr const char* ICON_BUTCHERKNIFE = "IconWeaponButcherKnife";
    static constexpr const char* ID_CAULDRON = "weapon_cauldron";
    static constexpr const char* ICON_CAULDRON = "IconWeaponCauldron";

    static std::string GetIDForSize(WeaponSize size) { return detail::IdForValue(WEAPON_SIZE_ID_MAP, size); }
    static WeaponSize GetSizeForID(std::string_view id) {
        return detail::ValueForId(WEAPON_SIZE_ID_MAP, id, "WEAPON_SIZE_ID_MAP");
    }

private:
    static constexpr detail::IdMap<WeaponSize, 3> WEAPON_SIZE_ID_MAP = {{
        {WeaponSize::SMALL, "weapon_size_small"},
        {WeaponSize::MEDIUM, "weapon_size_medium"},
        {WeaponSize::LARGE, "weapon_size_large"},
    }};
};

}  // namespace kvo::zeph
