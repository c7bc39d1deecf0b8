#include "run/spawning/lane_target_enum_to_lane_target.hpp"

namespace kvo::zeph {

Lane LaneTargetEnumToLaneTarget::Convert(LaneTarget target) {
    switch (target) {
        case LaneTarget::LEFT_GROUND:
        case LaneTarget::LEFT_AIR:
            return Lane::LEFT;
        case LaneTarget::RIGHT_GROUND:
        case LaneTarget::RIGHT_AIR:
            return Lane::RIGHT;
        default:
            return Lane::MIDDLE;
    }
}

LaneTarget LaneTargetEnumToLaneTarget::LaneTargetEnumFor(Lane lane, MinionType type) {
    return type == MinionType::FLYER ? LaneEnumToUpperLaneTarget(lane) : LaneEnumToLowerLaneTarget(lane);
}

LaneTarget LaneTargetEnumToLaneTarget::LaneEnumToUpperLaneTarget(Lane lane) {
    switch (lane) {
        case Lane::LEFT:
            return LaneTarget::LEFT_AIR;
        case Lane::MIDDLE:
            return LaneTarget::MIDDLE_AIR;
        case Lane::RIGHT:
            return LaneTarget::RIGHT_AIR;
    }
    return LaneTarget::NONE;
}

LaneTarget LaneTargetEnumToLaneTarget::LaneEnumToLowerLaneTarget(Lane lane) {
    switch (lane) {
        case Lane::LEFT:
            return LaneTarget::LEFT_GROUND;
        case Lane::MIDDLE:
            return LaneTarget::MIDDLE_GROUND;
        case Lane::RIGHT:
            return LaneTarget::RIGHT_GROUND;
    }
    return LaneTarget::NONE;
}

}  // namespace kvo::zeph
