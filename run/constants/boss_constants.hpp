#pragma once
// Boss ids, the spawn slots of boss attacks and the impact sounds of thrown weapons.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/ordered_map.hpp"
#include "run/constants/boss_type.hpp"
#include "run/constants/detail/id_map.hpp"
#include "run/constants/weapon_size.hpp"

namespace kvo::zeph {

class BossConstants {
public:
    BossConstants() = delete;

    static constexpr int32_t HIT_POINT_SIGNIFICANT_DIGITS = 4;

    static constexpr const char* ID_TREASURE_CHEST = "boss_treasure_chest";
    static constexpr const char* ID_TAXI_CAB = "boss_taxi_cab";
    static constexpr const char* ID_SOUP_CAN = "boss_soup_can";
    static constexpr const char* ID_INKWELL = "boss_inkwell";

    // The attachment points boss attacks spawn from.
    static constexpr const char* SPAWN_ID_TREASURE_CHEST_SHOOTING_PILLAR = "spawn_shooting_pillar";
    static constexpr const char* SPAWN_ID_TREASURE_CHEST_ARTILLERY_PILLAR = "spawn_artillery_pillar";
    static constexpr const char* SPAWN_ID_TAXI_CAB_CAR_ENGINE = "spawn_car_engine";
    static constexpr const char* SPAWN_ID_TAXI_CAB_CAR_TIRE = "spawn_car_tire";
    static constexpr const char* SPAWN_ID_SOUP_CAN_UTENSIL_THROW = "spawn_utensil_throw";
    static constexpr const char* SPAWN_ID_SOUP_CAN_UTENSIL_SMASH = "spawn_utensil_smash";
    static constexpr const char* SPAWN_ID_INK_WELL_BULLET = "spawn_tommy_gun_bullet";
    static constexpr const char* SPAWN_ID_INK_WELL_ARTILLERY = "spawn_ink_well_artillery";
    static constexpr const char* SPAWN_ID_THROWABLE = "spawn_item_slot";

    // Boss id → weapon size → the cue played when a thrown weapon of that size hits the boss.
    static inline const platform::base::OrderedMap<std::string,
                                                   platform::base::OrderedMap<WeaponSize, std::string>>
        BOSS_IMPACT_SFX_MAP = {
            {ID_TREASURE_CHEST,
             {{WeaponSize::SMALL, "MorvathImpactSmall.asset"},
              {WeaponSize::MEDIUM, "MorvathImpactMedium.asset"},
              {WeaponSize::LARGE, "MorvathImpactLarge.asset"}}},
            {ID_TAXI_CAB,
             {{WeaponSize::SMALL, "BrimbleImpactSmall.asset"},
              {WeaponSize::MEDIUM, "BrimbleImpactMedium.asset"},
              {WeaponSize::LARGE, "BrimbleImpactLarge.asset"}}},
            {ID_SOUP_CAN,
             {{WeaponSize::SMALL, "WhirrikImpactSmall.asset"},
              {WeaponSize::MEDIUM, "WhirrikImpactMedium.asset"},
              {WeaponSize::LARGE, "WhirrikImpactLarge.asset"}}},
            {ID_INKWELL,
             {{WeaponSize::SMALL, "FolianImpactSmall.asset"},
              {WeaponSize::MEDIUM, "FolianImpactMedium.asset"},
              {WeaponSize::LARGE, "FolianImpactLarge.asset"}}},
    };

    static std::string GetIDForType(BossType type) { return detail::IdForValue(BOSS_ID_MAP, type); }
    static BossType GetTypeForID(std::string_view id) {
        return detail::ValueForId(BOSS_ID_MAP, id, "BOSS_ID_MAP");
    }

private:
    static constexpr detail::IdMap<BossType, 4> BOSS_ID_MAP = {{
        {BossType::TREASURE_CHEST, ID_TREASURE_CHEST},
        {BossType::TAXI_CAB, ID_TAXI_CAB},
        {BossType::SOUP_CAN, ID_SOUP_CAN},
        {BossType::INKWELL, ID_INKWELL},
    }};
};

}  // namespace kvo::zeph
