#pragma once
// The built-in track segments of the Library world.
#include <memory>
#include <vector>

#include "run/definitions/segment_definition.hpp"

namespace kvo::zeph {

class PopulateSegmentsLibraryData {
public:
    // Appends the Library rows, in table order, behind what the list holds.
    static void Populate(std::vector<std::shared_ptr<SegmentDefinition>>& list);

    PopulateSegmentsLibraryData() = delete;
};

}  // namespace kvo::zeph
