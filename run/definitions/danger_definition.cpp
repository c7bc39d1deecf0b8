#include "run/definitions/danger_definition.hpp"

namespace kvo::zeph {

void DangerDefinition::describe(platform::codec::json::Schema<DangerDefinition>& s) {
    s.inherit<AbstractActorDefinition>();
    s.field("Damage", &DangerDefinition::Damage);
}

}  // namespace kvo::zeph
