#include "run/constants/ability_constants.hpp"

#include <stdexcept>

#include "run/constants/enum_member_name.hpp"
#include "run/definitions/ability_definition_extensions.hpp"
#include "run/definitions/definition_context.hpp"

namespace kvo::zeph {
namespace {

DefinitionContext& RequirePlayer() {
    DefinitionContext* context = DefinitionContext::Current();
    if (!context) throw std::logic_error("[AbilityConstants] - no application is installed");
    return *context;
}

}  // namespace

std::string AbilityConstants::GetIDForType(AbilityType type) {
    return EnumMemberName(type);
}

std::string AbilityConstants::GetIconName(AbilityStatType statType) {
    switch (statType) {
        case AbilityStatType::DURATION:
            return ICON_STAT_DURATION;
        case AbilityStatType::DAMAGE:
            return ICON_STAT_DAMAGE;
        case AbilityStatType::HEAL:
            return ICON_STAT_HEAL;
    }
    throw std::invalid_argument("Failed to find icon name for stat type " + EnumMemberName(statType));
}

std::string AbilityConstants::GetFormatKey(AbilityStatType statType) {
    switch (statType) {
        case AbilityStatType::DURATION:
            return "CP_ABILITY_STAT_DURATION";
        case AbilityStatType::DAMAGE:
            return "CP_ABILITY_STAT_DAMAGE";
        case AbilityStatType::HEAL:
            return "CP_ABILITY_STAT_HEAL";
    }
    throw std::invalid_argument("Failed to find format key for stat type " + EnumMemberName(statType));
}

std::string AbilityConstants::GetUpgradeDetailsKey(AbilityStatType statType) {
    switch (statType) {
        case AbilityStatType::DURATION:
            return "CP_ABILITY_STAT_UPGRADE_DETAILS_DURATION";
        case AbilityStatType::DAMAGE:
            return "CP_ABILITY_STAT_UPGRADE_DETAILS_DAMAGE";
        case AbilityStatType::HEAL:
            return "CP_ABILITY_STAT_UPGRADE_DETAILS_HEAL";
    }
    throw std::invalid_argument("Failed to find upgrade details key for stat type " +
                                EnumMemberName(statType));
}

int32_t AbilityConstants::GetCostForSlot(int32_t slotIndex) {
    const int64_t index = RequirePlayer().Prestige() > 0 ? int64_t(slotIndex) : int64_t(slotIndex) - 3;
    if (index < 0) return 0;
    const auto& initialSetup = AbilityDefinitionExtensions::InitialSetup();
    if (!initialSetup)
        throw std::logic_error("[AbilityConstants] - no InitialSetupDefinition to read AbilitySlotCosts");
    const auto& costs = initialSetup->AbilitySlotCosts;
    return index < int64_t(costs.size()) ? costs[size_t(index)] : 0;
}

int32_t AbilityConstants::GetNextSlotCost() {
    const int32_t unlocked = RequirePlayer().UnlockedAbilitySlotCount();
    if (unlocked > 2) return 0;
    return GetCostForSlot(unlocked);
}

}  // namespace kvo::zeph
