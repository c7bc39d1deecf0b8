#pragma once
// The pickup timers and weighted rolls of the spawn tuning.
#include "run/definitions/spawn_definition.hpp"

namespace kvo::zeph {

class PopulateSpawnData {
public:
    // Writes the five timers, the three weight tables and the weapon timer bonus; the patterns
    // are left to the spawn pattern builder.
    static void Populate(SpawnDefinition& vo);

    PopulateSpawnData() = delete;
};

}  // namespace kvo::zeph
