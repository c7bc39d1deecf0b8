#include "run/definitions/ability_definition_extensions.hpp"

#include <cmath>
#include <stdexcept>

#include "platform/base/format.hpp"
#include "platform/core/log.hpp"
#include "platform/core/reset.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/definitions/definition_context.hpp"
#include "run/definitions/difficulty_scaling.hpp"
#include "run/definitions/game_definition.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {
namespace {

std::shared_ptr<InitialSetupDefinition> m_InitialSetup;

const InitialSetupDefinition& RequireInitialSetup() {
    const auto& initialSetup = AbilityDefinitionExtensions::InitialSetup();
    if (!initialSetup) {
        throw std::logic_error(
            "[AbilityDefinitionExtensions] - no InitialSetupDefinition to read AbilityMaxLevel");
    }
    return *initialSetup;
}

// ceil(numerator / 2) in real division: ceil(0.5) is 1 and ceil(−0.5) is 0.
float HalfCeiling(int32_t numerator) {
    return std::ceil(static_cast<float>(numerator) / 2.0f);
}

}  // namespace

PLATFORM_RESET_HOOK(kvo_zeph_AbilityDefinitionExtensions) {
    m_InitialSetup.reset();
}

const std::shared_ptr<InitialSetupDefinition>& AbilityDefinitionExtensions::InitialSetup() {
    if (!m_InitialSetup) {
        if (DefinitionContext* context = DefinitionContext::Current()) {
            if (auto definition = context->GetGameDefinition()) m_InitialSetup = definition->InitialSetup;
        }
    }
    return m_InitialSetup;
}

float AbilityDefinitionExtensions::GetStatForLevel(const AbilityDefinition& ability, int32_t level) {
    const int32_t maxLevel = RequireInitialSetup().AbilityMaxLevel;
    if (level < 1 || level > maxLevel) {
        platform::log::error(platform::base::format(
            "Undefined stat for level {0}; level must be between 1 and {1}.", level, maxLevel));
        return 0.0f;
    }
    return ability.StatInitial + HalfCeiling(level - 1) * ability.StatIncrease;
}

float AbilityDefinitionExtensions::GetCoolDownForLevel(const AbilityDefinition& ability, int32_t level) {
    const int32_t maxLevel = RequireInitialSetup().AbilityMaxLevel;
    if (level < 1 || level > maxLevel) {
        platform::log::error(platform::base::format(
            "Undefined cool down for level {0}; level must be between 1 and {1}.", level, maxLevel));
        return 0.0f;
    }
    return DifficultyScaling::AbilityCooldownMultiplier() *
           (ability.CoolDownInitial - HalfCeiling(level - 2) * ability.CoolDownDecrease);
}

float AbilityDefinitionExtensions::GetDurationForLevel(const AbilityDefinition& ability, int32_t level) {
    switch (ability.Type) {
        case AbilityType::MAGNET:
        case AbilityType::SHIELD:
        case AbilityType::DAZE:
        case AbilityType::FORTUNE:
            return GetStatForLevel(ability, level);
        case AbilityType::BOMB:
            return DEFAULT_DURATION;
        case AbilityType::HEAL:
            return RequireInitialSetup().HealDuration;
    }
    throw std::invalid_argument("Tried to determine if ability type " + EnumMemberName(ability.Type) +
                                " is duration based, but no code path satisfies!");
}

int32_t AbilityDefinitionExtensions::GetUpgradeCostForLevel(const AbilityDefinition& ability, int32_t level) {
    const auto& initialSetup = InitialSetup();
    if (!initialSetup) {
        platform::log::error("Unable to determine cost without InitialSetupDefinition");
        return 0;
    }
    const int32_t maxLevel = initialSetup->AbilityMaxLevel;
    if (level < 2 || level > maxLevel) {
        platform::log::error(platform::base::format(
            "Undefined cost for level {0}; level must be between 2 and {1}.", level, maxLevel));
        return 0;
    }
    return QuantityUtil::GetScaledQuantity(initialSetup->AbilityCostInitial * ability.CostMultiplier,
                                           initialSetup->AbilityCostStepScale,
                                           initialSetup->AbilityCostStepInterval, level - 2, 2);
}

}  // namespace kvo::zeph
