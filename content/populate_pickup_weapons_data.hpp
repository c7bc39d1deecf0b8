#pragma once
// One weapon pickup per throwable weapon.
#include <memory>
#include <vector>

#include "run/definitions/pickup_definition.hpp"

namespace kvo::zeph {

class PopulatePickupWeaponsData {
public:
    // Appends the built-in records, in table order, behind what the list holds.
    static void Populate(std::vector<std::shared_ptr<PickupDefinition>>& list);

    PopulatePickupWeaponsData() = delete;
};

}  // namespace kvo::zeph
