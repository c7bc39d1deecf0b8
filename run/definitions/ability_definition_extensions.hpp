#pragma once
// An ability's stat, duration, cooldown and upgrade price at a level (level 1 is the first).
#include <cstdint>
#include <memory>

#include "run/definitions/ability_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"

namespace kvo::zeph {

class AbilityDefinitionExtensions {
public:
    AbilityDefinitionExtensions() = delete;

    // Seconds: the bomb ability's duration.
    static constexpr float DEFAULT_DURATION = 2.0f;

    // The application content's InitialSetupDefinition, cached on the first access at which the
    // application and its content exist, and kept for the whole process; null until then.
    static const std::shared_ptr<InitialSetupDefinition>& InitialSetup();

    // StatInitial + ceil((level − 1) / 2) × StatIncrease for 1 ≤ level ≤ AbilityMaxLevel;
    // another level logs an error and gives 0.
    static float GetStatForLevel(const AbilityDefinition& ability, int32_t level);
    // Seconds: the difficulty's cooldown multiplier × (CoolDownInitial − ceil((level − 2) / 2) ×
    // CoolDownDecrease) for 1 ≤ level ≤ AbilityMaxLevel; another level logs an error and gives 0.
    // With the stat this alternates the upgrades: level 2 raises the stat, level 3 shortens the
    // cooldown, and so on.
    static float GetCoolDownForLevel(const AbilityDefinition& ability, int32_t level);
    // Seconds: the stat for MAGNET, SHIELD, DAZE and FORTUNE, DEFAULT_DURATION for BOMB, the
    // heal duration for HEAL; another type fails.
    static float GetDurationForLevel(const AbilityDefinition& ability, int32_t level);
    // Vuzez Edir price of reaching the level, for 2 ≤ level ≤ AbilityMaxLevel; another level, or
    // no InitialSetupDefinition, logs an error and gives 0.
    static int32_t GetUpgradeCostForLevel(const AbilityDefinition& ability, int32_t level);
};

}  // namespace kvo::zeph
