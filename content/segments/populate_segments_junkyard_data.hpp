#pragma once
// The built-in track segments of the Junkyard world.
#include <memory>
#include <vector>

#include "run/definitions/segment_definition.hpp"

namespace kvo::zeph {

class PopulateSegmentsJunkyardData {
public:
    // Appends the Junkyard rows, in table order, behind what the list holds.
    static void Populate(std::vector<std::shared_ptr<SegmentDefinition>>& list);

    PopulateSegmentsJunkyardData() = delete;
};

}  // namespace kvo::zeph
