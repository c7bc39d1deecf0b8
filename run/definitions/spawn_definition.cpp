#include "run/definitions/spawn_definition.hpp"

namespace kvo::zeph {

void SpawnDefinition::describe(platform::codec::json::Schema<SpawnDefinition>& s) {
    using S = SpawnDefinition;
    s.field("WeaponTimerDefinition", &S::WeaponTimerDefinition);
    s.field("ExtraVuzezEdirTimerDefinition", &S::ExtraVuzezEdirTimerDefinition);
    s.field("HealthTimerDefinition", &S::HealthTimerDefinition);
    s.field("EnergyTimerDefinition", &S::EnergyTimerDefinition);
    s.field("CollectableDefinition", &S::CollectableDefinition);
    s.field("WeaponSizeWeightDefinition", &S::WeaponSizeWeightDefinition);
    s.field("VuzezEdirWeightDefinition", &S::VuzezEdirWeightDefinition);
    s.field("PatternPriorityWeightDefinition", &S::PatternPriorityWeightDefinition);
    s.field("TraitWeaponTimerBonus", &S::TraitWeaponTimerBonus);
    s.field("DefaultSpawnData", &S::DefaultSpawnData);
    s.field("ObstacleModeDataMap", &S::ObstacleModeDataMap);
}

}  // namespace kvo::zeph
