#include "run/definitions/abstract_actor_definition.hpp"

namespace kvo::zeph {

void AbstractActorDefinition::describe(platform::codec::json::Schema<AbstractActorDefinition>& s) {
    s.field("ID", &AbstractActorDefinition::ID);
    s.field("VisualTemplateID", &AbstractActorDefinition::VisualTemplateID);
}

}  // namespace kvo::zeph
