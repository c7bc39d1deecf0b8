#pragma once
// The eighteen throwable weapons.
#include <memory>
#include <vector>

#include "run/definitions/weapon_definition.hpp"

namespace kvo::zeph {

class PopulateWeaponsData {
public:
    // Appends the built-in records, in table order, behind what the list holds.
    static void Populate(std::vector<std::shared_ptr<WeaponDefinition>>& list);

    PopulateWeaponsData() = delete;
};

}  // namespace kvo::zeph
