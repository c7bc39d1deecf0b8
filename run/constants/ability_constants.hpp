#pragma once
// Ability ids, order, icons and copy keys, and the prices of the loadout slots.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "run/constants/ability_stat_type.hpp"
#include "run/constants/ability_type.hpp"
#include "run/constants/detail/id_map.hpp"

namespace kvo::zeph {

class AbilityConstants {
public:
    AbilityConstants() = delete;

    static constexpr int32_t DEFAULT_LEVEL = 1;
    static constexpr int32_t DEFAULT_UNLOCKED_SLOTS = 3;
    static constexpr int32_t SLOT_COUNT = 3;
    static constexpr int32_t PRESTIGE_UNLOCKED_SLOTS = 0;

    static constexpr const char* ICON_SHIELD = "AbilityShield";
    static constexpr const char* ICON_MAGNET = "AbilityMagnet";
    static constexpr const char* ICON_BOMB = "AbilityBomb";
    static constexpr const char* ICON_DAZE = "AbilityDaze";
    static constexpr const char* ICON_FORTUNE = "AbilityFortune";
    static constexpr const char* ICON_HEAL = "AbilityHeal";
    static constexpr const char* ICON_STAT_DURATION = "IconDuration";
    static constexpr const char* ICON_STAT_DAMAGE = "IconDamage";
    static constexpr const char* ICON_STAT_HEAL = "IconHP";

    static constexpr std::array<AbilityType, 6> ABILITY_ORDER = {AbilityType::MAGNET,  AbilityType::SHIELD,
                                                                 AbilityType::BOMB,    AbilityType::DAZE,
                                                                 AbilityType::FORTUNE, AbilityType::HEAL};
    static constexpr AbilityType FIRST_ABILITY = ABILITY_ORDER[0];

    // The member's name ("MAGNET", ...).
    static std::string GetIDForType(AbilityType type);
    static AbilityType GetTypeForID(std::string_view id) {
        return detail::ValueForId(ABILITY_ID_MAP, id, "ABILITY_ID_MAP");
    }

    // Icon name, format copy key and upgrade-details copy key of a stat; another value fails.
    static std::string GetIconName(AbilityStatType statType);
    static std::string GetFormatKey(AbilityStatType statType);
    static std::string GetUpgradeDetailsKey(AbilityStatType statType);

    // Price of the slot: the three starting slots are free before the first rerun (the index
    // counts from slot 3 then), slots past the price list are free.
    static int32_t GetCostForSlot(int32_t slotIndex);
    // 0 when the player has more than 2 slots unlocked, else the price of the next slot.
    static int32_t GetNextSlotCost();

private:
    static constexpr detail::IdMap<AbilityType, 6> ABILITY_ID_MAP = {{
        {AbilityType::MAGNET, "MAGNET"},
        {AbilityType::SHIELD, "SHIELD"},
        {AbilityType::BOMB, "BOMB"},
        {AbilityType::DAZE, "DAZE"},
        {AbilityType::FORTUNE, "FORTUNE"},
        {AbilityType::HEAL, "HEAL"},
    }};
};

}  // namespace kvo::zeph
