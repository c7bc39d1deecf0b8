#pragma once
// Between lane targets (a lane and a height) and lanes.
#include "run/constants/lane.hpp"
#include "run/constants/minion_type.hpp"
#include "run/sessions/lane_target.hpp"

namespace kvo::zeph {

class LaneTargetEnumToLaneTarget {
public:
    LaneTargetEnumToLaneTarget() = delete;

    // The lane of a target; MIDDLE for NONE and any other value.
    static Lane Convert(LaneTarget target);
    // The air target of the lane for a FLYER, its ground target for the other kinds; NONE for a
    // value outside the lanes.
    static LaneTarget LaneTargetEnumFor(Lane lane, MinionType type);
    static LaneTarget LaneEnumToUpperLaneTarget(Lane lane);
    static LaneTarget LaneEnumToLowerLaneTarget(Lane lane);
};

}  // namespace kvo::zeph
