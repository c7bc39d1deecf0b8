#include "run/definitions/spawn_weight_pair_definition.hpp"

namespace kvo::zeph {

void SpawnWeightPairDefinition::describe(platform::codec::json::Schema<SpawnWeightPairDefinition>& s) {
    s.field("Weight", &SpawnWeightPairDefinition::Weight);
    s.field("Value", &SpawnWeightPairDefinition::Value);
}

}  // namespace kvo::zeph
