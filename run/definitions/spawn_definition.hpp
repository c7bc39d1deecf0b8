#pragma once
// What is placed on the track between the boss's attacks, and how often.
#include <memory>
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/ordered_map.hpp"
#include "run/definitions/spawn_mode_data.hpp"
#include "run/definitions/spawn_timer_definition.hpp"
#include "run/definitions/spawn_weight_definition.hpp"

namespace kvo::zeph {

class SpawnDefinition : public velmo::VAbstractDataVO {
public:
    // Pickup timers; null until set.
    std::shared_ptr<SpawnTimerDefinition> WeaponTimerDefinition;
    std::shared_ptr<SpawnTimerDefinition> ExtraVuzezEdirTimerDefinition;
    std::shared_ptr<SpawnTimerDefinition> HealthTimerDefinition;
    std::shared_ptr<SpawnTimerDefinition> EnergyTimerDefinition;
    // The collectable drop's timer.
    std::shared_ptr<SpawnTimerDefinition> CollectableDefinition;
    // Rolls of a weapon pickup's size, a Vuzez Edir pickup's amount and the next pattern's rarity.
    std::shared_ptr<SpawnWeightDefinition> WeaponSizeWeightDefinition;
    std::shared_ptr<SpawnWeightDefinition> VuzezEdirWeightDefinition;
    std::shared_ptr<SpawnWeightDefinition> PatternPriorityWeightDefinition;
    // Luck bonus of the weapon timer for GRUMO.
    float TraitWeaponTimerBonus = 0.0f;
    // The patterns while the boss is in play.
    std::shared_ptr<SpawnModeData> DefaultSpawnData;
    // Obstacle-mode id ("WALKERS", ...) → the patterns of that mode.
    platform::base::OrderedMap<std::string, std::shared_ptr<SpawnModeData>> ObstacleModeDataMap;

    static void describe(platform::codec::json::Schema<SpawnDefinition>& s);
};

}  // namespace kvo::zeph
