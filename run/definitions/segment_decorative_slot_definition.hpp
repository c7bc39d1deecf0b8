#pragma once
// One decorative slot of a segment and the decoratives of the episode it may hold.
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class SegmentDecorativeSlotDefinition : public velmo::VAbstractDataVO {
public:
    // Matched against the slot markers of the segment's visual.
    std::string ID;
    // Decorative ids of the episode; one is drawn each time the segment is placed.
    std::vector<std::string> ValidDecoratives;

    static void describe(platform::codec::json::Schema<SegmentDecorativeSlotDefinition>& s);
};

}  // namespace kvo::zeph
