#include "run/spawning/lane_target_enum_sets.hpp"

namespace kvo::zeph {

// Constant tables, built on first use.
const std::vector<LaneTarget>& LaneTargetEnumSets::GroundLanesList() {
    static const std::vector<LaneTarget> list = {LaneTarget::LEFT_GROUND, LaneTarget::MIDDLE_GROUND,
                                                 LaneTarget::RIGHT_GROUND};
    return list;
}

const std::vector<LaneTarget>& LaneTargetEnumSets::AirLanesList() {
    static const std::vector<LaneTarget> list = {LaneTarget::LEFT_AIR, LaneTarget::MIDDLE_AIR,
                                                 LaneTarget::RIGHT_AIR};
    return list;
}

const std::vector<LaneTarget>& LaneTargetEnumSets::AllLanesList() {
    static const std::vector<LaneTarget> list = [] {
        std::vector<LaneTarget> all = GroundLanesList();
        all.insert(all.end(), AirLanesList().begin(), AirLanesList().end());
        return all;
    }();
    return list;
}

const std::set<LaneTarget>& LaneTargetEnumSets::GroundLanesSet() {
    static const std::set<LaneTarget> set(GroundLanesList().begin(), GroundLanesList().end());
    return set;
}

const std::set<LaneTarget>& LaneTargetEnumSets::AirLanesSet() {
    static const std::set<LaneTarget> set(AirLanesList().begin(), AirLanesList().end());
    return set;
}

const std::set<LaneTarget>& LaneTargetEnumSets::AllLanesSet() {
    static const std::set<LaneTarget> set(AllLanesList().begin(), AllLanesList().end());
    return set;
}

}  // namespace kvo::zeph
