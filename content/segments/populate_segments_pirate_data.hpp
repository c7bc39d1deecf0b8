#pragma once
// The built-in track segments of the Pirate world.
#include <memory>
#include <vector>

#include "run/definitions/segment_definition.hpp"

namespace kvo::zeph {

class PopulateSegmentsPirateData {
public:
    // Appends the Pirate rows, in table order, behind what the list holds.
    static void Populate(std::vector<std::shared_ptr<SegmentDefinition>>& list);

    PopulateSegmentsPirateData() = delete;
};

}  // namespace kvo::zeph
