#include "run/definitions/effect_definition.hpp"

namespace kvo::zeph {

void EffectDefinition::describe(platform::codec::json::Schema<EffectDefinition>& s) {
    s.inherit<AbstractActorDefinition>();
}

}  // namespace kvo::zeph
