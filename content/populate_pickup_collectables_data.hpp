#pragma once
// The currency, health, energy and weapon-unlock pickups.
#include <memory>
#include <vector>

#include "run/definitions/pickup_definition.hpp"

namespace kvo::zeph {

class PopulatePickupCollectablesData {
public:
    // Appends the built-in records, in table order, behind what the list holds.
    static void Populate(std::vector<std::shared_ptr<PickupDefinition>>& list);

    PopulatePickupCollectablesData() = delete;
};

}  // namespace kvo::zeph
