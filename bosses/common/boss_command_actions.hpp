#pragma once
// What the boss commands do to the run's boss, camera and sound in one call each, so that a
// command running after the run's teardown (no boss, rig or host any more) does nothing.
#include <string>

#include "actors/camera_mode.hpp"
#include "app/audio_group.hpp"

namespace kvo::zeph {

class AbstractActor;
class Boss;
class CameraRig;

class BossCommandActions {
public:
    BossCommandActions() = delete;

    static void SetFace(Boss* boss, const char* face);
    static void SetTrigger(Boss* boss, const std::string& trigger);
    // The run's camera rig, or null.
    static CameraRig* RunCameraRig();
    // Not immediate; a null target keeps the rig's.
    static void TransitionCamera(CameraMode mode, AbstractActor* newTarget = nullptr);
    static void PlayOneShot(const std::string& cueKey, AudioGroup group);
    // The run's initial character speed times the difficulty's multiplier; 0 outside a run.
    static float RunCharacterSpeed();
};

}  // namespace kvo::zeph
