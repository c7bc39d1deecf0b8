#pragma once
// The built-in track segments of the City world.
#include <memory>
#include <vector>

#include "run/definitions/segment_definition.hpp"

namespace kvo::zeph {

class PopulateSegmentsCityData {
public:
    // Appends the City rows, in table order, behind what the list holds.
    static void Populate(std::vector<std::shared_ptr<SegmentDefinition>>& list);

    PopulateSegmentsCityData() = delete;
};

}  // namespace kvo::zeph
