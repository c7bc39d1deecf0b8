/*
 * Wraps the lookups that boss commands would otherwise repeat, with a null check at each link. The
 * class keeps no state: the camera rig, the host and the session are looked up afresh on each
 * call, so a command that outlives them finds null rather than a stale pointer.
 */
#include "bosses/common/boss_command_actions.hpp"

#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "actors/run_host.hpp"
#include "bosses/common/boss_face_animation.hpp"
#include "run/definitions/difficulty_scaling.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/modules/animation_module.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"

namespace kvo::zeph {

void BossCommandActions::SetFace(Boss* boss, const char* face) {
    // A boss without a face animation is passed over just like a null boss.
    if (BossFaceAnimation* animation = boss ? boss->FaceAnimation() : nullptr) animation->ChangeFace(face);
}

void BossCommandActions::SetTrigger(Boss* boss, const std::string& trigger) {
    // The anger lookups of the entrance and exit commands return an empty name for an anger they
    // do not list; it stops here instead of reaching the animator.
    if (trigger.empty()) return;
    if (kvo::zeph::AnimationModule* animation = boss ? boss->AnimationModule() : nullptr)
        animation->SetTrigger(trigger);
}

CameraRig* BossCommandActions::RunCameraRig() {
    GameDataManager* registry = GameDataManager::Instance();
    return registry ? registry->CameraRig.get() : nullptr;
}

void BossCommandActions::TransitionCamera(CameraMode mode, AbstractActor* newTarget) {
    if (CameraRig* rig = RunCameraRig()) rig->TransitionToMode(mode, newTarget, false);
}

void BossCommandActions::PlayOneShot(const std::string& cueKey, AudioGroup group) {
    if (RunHost* host = RunHost::Current()) host->PlayAudioCueOneShot(cueKey, group, 1.0f);
}

float BossCommandActions::RunCharacterSpeed() {
    GameDataManager* registry = GameDataManager::Instance();
    const GameSession* session = registry ? registry->GameSession.get() : nullptr;
    // Each link from registry to setup may be absent, and any gap gives 0. With all present, an
    // initial speed of 10 and a multiplier of 1.2 would give 12.
    if (!session || !session->Definition || !session->Definition->InitialSetup) return 0.0f;
    return session->Definition->InitialSetup->InitialCharacterSpeed *
           DifficultyScaling::CharacterSpeedMultiplier();
}

}  // namespace kvo::zeph
