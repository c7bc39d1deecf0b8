#pragma once
// A boss projectile weapon, looked up by id.
#include "run/definitions/abstract_actor_definition.hpp"

namespace kvo::zeph {

class ProjectileWeaponDefinition : public AbstractActorDefinition {
public:
    float Length = 0.0f;

    static void describe(platform::codec::json::Schema<ProjectileWeaponDefinition>& s);
};

}  // namespace kvo::zeph
