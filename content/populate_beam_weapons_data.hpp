#pragma once
// The built-in boss beams, each of a start, a middle and an end part.
#include <memory>
#include <vector>

#include "run/definitions/beam_weapon_definition.hpp"

namespace kvo::zeph {

class PopulateBeamWeaponsData {
public:
    // Appends the rows in table order behind what the list holds.
    static void Populate(std::vector<std::shared_ptr<BeamWeaponDefinition>>& target);

    PopulateBeamWeaponsData() = delete;
};

}  // namespace kvo::zeph
