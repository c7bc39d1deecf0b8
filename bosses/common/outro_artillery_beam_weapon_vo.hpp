#pragma once
// What a falling artillery beam aims at: the air and ground volumes of its lane, the shake of its
// impact and how long its telegraph target shows.
#include "actors/camera_rig.hpp"
#include "run/sessions/lane_target.hpp"

namespace kvo::zeph {

struct OutroArtilleryBeamWeaponVO {
    OutroArtilleryBeamWeaponVO(LaneTarget airTarget, LaneTarget groundTarget,
                               CameraRig::ShakeIntensity impactCameraShakeIntensity,
                               float telegraphTargetDuration)
        : AirTarget(airTarget),
          GroundTarget(groundTarget),
          ImpactCameraShakeIntensity(impactCameraShakeIntensity),
          TelegraphTargetDuration(telegraphTargetDuration) {}

    LaneTarget AirTarget;
    LaneTarget GroundTarget;
    CameraRig::ShakeIntensity ImpactCameraShakeIntensity;
    float TelegraphTargetDuration;
};

}  // namespace kvo::zeph
