#include "run/definitions/spawn_timer_definition.hpp"

namespace kvo::zeph {

void SpawnTimerDefinition::describe(platform::codec::json::Schema<SpawnTimerDefinition>& s) {
    s.field("MinTime", &SpawnTimerDefinition::MinTime);
    s.field("MaxTime", &SpawnTimerDefinition::MaxTime);
    s.field("LuckScale", &SpawnTimerDefinition::LuckScale);
}

}  // namespace kvo::zeph
