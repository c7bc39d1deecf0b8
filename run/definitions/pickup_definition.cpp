#include "run/definitions/pickup_definition.hpp"

namespace kvo::zeph {

void PickupDefinition::describe(platform::codec::json::Schema<PickupDefinition>& s) {
    s.inherit<AbstractActorDefinition>();
    s.field("Type", &PickupDefinition::Type);
    s.field("WeaponID", &PickupDefinition::WeaponID);
}

}  // namespace kvo::zeph
