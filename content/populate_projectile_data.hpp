#pragma once
// The projectiles that boss attacks and flyer minions fire.
#include <memory>
#include <vector>

#include "run/definitions/projectile_definition.hpp"

namespace kvo::zeph {

class PopulateProjectileData {
public:
    // Appends the built-in records, in table order, behind what the list holds.
    static void Populate(std::vector<std::shared_ptr<ProjectileDefinition>>& list);

    PopulateProjectileData() = delete;
};

}  // namespace kvo::zeph
