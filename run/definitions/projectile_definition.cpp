#include "run/definitions/projectile_definition.hpp"

namespace kvo::zeph {

void ProjectileDefinition::describe(platform::codec::json::Schema<ProjectileDefinition>& s) {
    s.inherit<AbstractActorDefinition>();
    s.field("Damage", &ProjectileDefinition::Damage);
    s.field("SpeedModifierRelativeToCharacter", &ProjectileDefinition::SpeedModifierRelativeToCharacter);
    s.field("OriginatingActorType", &ProjectileDefinition::OriginatingActorType);
}

}  // namespace kvo::zeph
