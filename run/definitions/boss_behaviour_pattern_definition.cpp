#include "run/definitions/boss_behaviour_pattern_definition.hpp"

namespace kvo::zeph {

void BossBehaviourPatternDefinition::describe(
    platform::codec::json::Schema<BossBehaviourPatternDefinition>& s) {
    s.field("ID", &BossBehaviourPatternDefinition::ID);
    s.field("Intensity", &BossBehaviourPatternDefinition::Intensity);
}

}  // namespace kvo::zeph
