#include "run/definitions/projectile_weapon_definition.hpp"

namespace kvo::zeph {

void ProjectileWeaponDefinition::describe(platform::codec::json::Schema<ProjectileWeaponDefinition>& s) {
    s.inherit<AbstractActorDefinition>();
    s.field("Length", &ProjectileWeaponDefinition::Length);
}

}  // namespace kvo::zeph
