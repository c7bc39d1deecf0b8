#include "run/definitions/spawn_weight_definition.hpp"

namespace kvo::zeph {

void SpawnWeightDefinition::describe(platform::codec::json::Schema<SpawnWeightDefinition>& s) {
    s.field("Weights", &SpawnWeightDefinition::Weights);
    s.field("LuckMultiplier", &SpawnWeightDefinition::LuckMultiplier);
}

}  // namespace kvo::zeph
