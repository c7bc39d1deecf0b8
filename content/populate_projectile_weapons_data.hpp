#pragma once
// The boss projectile weapons.
#include <memory>
#include <vector>

#include "run/definitions/projectile_weapon_definition.hpp"

namespace kvo::zeph {

class PopulateProjectileWeaponsData {
public:
    // Appends the built-in records, in table order, behind what the list holds.
    static void Populate(std::vector<std::shared_ptr<ProjectileWeaponDefinition>>& list);

    PopulateProjectileWeaponsData() = delete;
};

}  // namespace kvo::zeph
