#pragma once
// The sets of lane targets the minion spawner and boss attacks choose from, as sets and as lists
// in target order.
#include <set>
#include <vector>

#include "run/sessions/lane_target.hpp"

namespace kvo::zeph {

class LaneTargetEnumSets {
public:
    LaneTargetEnumSets() = delete;

    // LEFT_GROUND, MIDDLE_GROUND, RIGHT_GROUND.
    static const std::set<LaneTarget>& GroundLanesSet();
    // LEFT_AIR, MIDDLE_AIR, RIGHT_AIR.
    static const std::set<LaneTarget>& AirLanesSet();
    // The ground set, then the air set.
    static const std::set<LaneTarget>& AllLanesSet();
    static const std::vector<LaneTarget>& GroundLanesList();
    static const std::vector<LaneTarget>& AirLanesList();
    static const std::vector<LaneTarget>& AllLanesList();
};

}  // namespace kvo::zeph
