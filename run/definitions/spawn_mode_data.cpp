#include "run/definitions/spawn_mode_data.hpp"

namespace kvo::zeph {

void SpawnModeData::describe(platform::codec::json::Schema<SpawnModeData>& s) {
    s.field("Patterns", &SpawnModeData::Patterns);
    s.field("GridSpacesBetweenPatterns", &SpawnModeData::GridSpacesBetweenPatterns);
    s.field("AllowMirroring", &SpawnModeData::AllowMirroring);
}

}  // namespace kvo::zeph
