/*
 * Drops an artillery beam from above onto a ground lane at the boss's collision rig, with a
 * telegraph marker, an impact cue and a camera shake. UpdateTargeting arms the impact tracker,
 * hooks the timer and spawns the marker. Run steps from the timer and the beam's head and tail
 * from the progress handler feed the tracker, whose reports start the cue and start or stop the
 * shake. Disposal undoes the hook, the held volumes and the shake.
 */
#include "bosses/common/outro_artillery_beam_weapon_controller.hpp"

#include <utility>

#include "actors/boss.hpp"
#include "actors/boss_collision_rig.hpp"
#include "actors/character.hpp"
#include "actors/effect.hpp"
#include "actors/run_host.hpp"
#include "bosses/common/boss_attack_support.hpp"
#include "effects/boss_telegraph_target_effect.hpp"
#include "run/modules/lane_module.hpp"
#include "run/sessions/abstract_actor_session.hpp"
#include "run/sessions/beam_weapon_session.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/timing/game_timer.hpp"
#include "run/track/environment_spline.hpp"

namespace kvo::zeph {

namespace {

BossCollisionRig* RigOf(kvo::zeph::Boss* boss) {
    return boss ? boss->BossCollisionRig() : nullptr;
}

}  // namespace

OutroArtilleryBeamWeaponController::OutroArtilleryBeamWeaponController(
    const char* impactCue, OutroArtilleryBeamWeaponVO outroBeamWeaponVo,
    std::shared_ptr<kvo::zeph::BeamWeaponSession> beamWeaponSession, kvo::zeph::Boss* boss, float spawnDelay)
    : BaseArtilleryBeamWeaponController(std::move(beamWeaponSession), boss, spawnDelay),
      m_ImpactCue(impactCue),
      m_OutroBeamWeaponVo(outroBeamWeaponVo) {}

void OutroArtilleryBeamWeaponController::UpdateTargeting() {
    BossCollisionRig* rig = RigOf(Boss());
    // Without a rig nothing is armed, counted or marked.
    if (!rig) return;
    m_Impact.Target(*rig, m_OutroBeamWeaponVo.AirTarget, m_OutroBeamWeaponVo.GroundTarget);
    // The flag stops a second targeting call from adding the handler again, which would count each
    // run step twice.
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance(); timer && !m_IsCountingRunSteps) {
        timer->OnDeltaTime.add(this, &OutroArtilleryBeamWeaponController::HandleRunStep);
        m_IsCountingRunSteps = true;
    }
    SpawnTelegraphTarget();
}

void OutroArtilleryBeamWeaponController::SpawnTelegraphTarget() {
    kvo::zeph::Boss* boss = Boss();
    Character* character = BossAttackSupport::RunCharacter();
    if (!boss || !character) return;
    const Lane lane = BossAttackSupport::LaneOf(m_OutroBeamWeaponVo.GroundTarget);
    // The marker starts level with the character and is given the character's speed, or 0 when the
    // character has no session.
    Effect* target =
        BossAttackSupport::SpawnEffect("OutroArtilleryBeamWeaponController", Effect::BOSS_TELEGRAPH_TARGET_ID,
                                       BossAttackSupport::LaneOffset(lane), character->VirtualPositionZ(),
                                       character->Session() ? character->Session()->Speed : 0.0f);
    if (!target) return;
    if (LaneModule* lanes = target->LaneModule()) lanes->SetCurrentLane(lane);
    // A component of another type gets no parameters, but the marker is still handed to the boss's
    // event below.
    if (auto* effect = dynamic_cast<BossTelegraphTargetEffect*>(target->EffectComponent()))
        effect->InitTelegraphTargetEffectParameters(m_OutroBeamWeaponVo.TelegraphTargetDuration,
                                                    TELEGRAPH_BLINK_THRESHOLD);
    boss->OnShouldAddActor.raise(target);
}

float OutroArtilleryBeamWeaponController::GetVirtualZ() {
    BossCollisionRig* rig = RigOf(Boss());
    // Once the beam has hit, the boss runs on and the impact point falls behind: a rig at 100 with
    // 6 units counted since the hit gives 94.
    return (rig ? rig->VirtualPositionZ() : 0.0f) - m_Impact.DistSinceFirstGroundHit();
}

platform::Vec3 OutroArtilleryBeamWeaponController::GetTargetPoint() {
    const kvo::zeph::GameDataManager* registry = kvo::zeph::GameDataManager::Instance();
    // Without a spline the orientation found last stays in use.
    if (registry && registry->Spline) registry->Spline->GetOrientation(m_SplineOrientation, GetVirtualZ());
    m_TargetLane = BossAttackSupport::LaneOf(m_OutroBeamWeaponVo.GroundTarget);
    return m_SplineOrientation.Position + EnvironmentSpline::VECTOR3_UP * m_Impact.FloorOffset() +
           m_SplineOrientation.Right * BossAttackSupport::LaneOffset(m_TargetLane);
}

platform::Vec3 OutroArtilleryBeamWeaponController::GetSpawnPoint() {
    // Straight above the target by the culling length, so the beam comes down vertically.
    return GetTargetPoint() + EnvironmentSpline::VECTOR3_UP * BeamWeaponSession()->CullingLengthTarget;
}

void OutroArtilleryBeamWeaponController::HandleRunStep(float deltaTime) {
    kvo::zeph::Boss* boss = Boss();
    const BossSession* session = boss ? boss->BossSession() : nullptr;
    // A speed of 20 over a step of 0.05 s adds 1 unit; a missing boss or session adds nothing.
    if (session) m_Impact.AddRunStep(session->Speed * deltaTime);
}

void OutroArtilleryBeamWeaponController::HandleOnBeamProgress(platform::Vec3 head, platform::Vec3 tail) {
    const ArtilleryBeamImpact::Report report = m_Impact.Progress(RigOf(Boss()), head, tail);
    HandleAfterProgress();
    if (report.GroundEntered)
        if (RunHost* host = RunHost::Current()) host->PlayAudioCueOneShot(m_ImpactCue, AudioGroup::SFX, 1.0f);
    // Leaving is handled before entering: if one report holds both, the old shake ends first. The
    // other way round, StopShake would end the new one.
    if (report.FloorLeft) {
        StopShake();
        HandleFloorLeft();
    }
    if (report.FloorEntered) {
        const kvo::zeph::GameDataManager* registry = kvo::zeph::GameDataManager::Instance();
        if (CameraRig* rig = registry ? registry->CameraRig.get() : nullptr)
            rig->ShakeUntilStopped(m_CameraShakeID, m_OutroBeamWeaponVo.ImpactCameraShakeIntensity,
                                   SHAKE_NAME, 1.0f);
        HandleFloorEntered();
    }
}

void OutroArtilleryBeamWeaponController::StopShake() {
    // An id of -1 means that no shake is held. The id is cleared even when the camera is gone, so
    // a later call does nothing.
    if (m_CameraShakeID == -1) return;
    const kvo::zeph::GameDataManager* registry = kvo::zeph::GameDataManager::Instance();
    if (CameraRig* rig = registry ? registry->CameraRig.get() : nullptr) rig->StopShake(m_CameraShakeID);
    m_CameraShakeID = -1;
}

void OutroArtilleryBeamWeaponController::DisposeSelf() {
    if (m_IsCountingRunSteps) {
        m_IsCountingRunSteps = false;
        if (std::shared_ptr<GameTimer> timer = GameTimer::Instance())
            timer->OnDeltaTime.remove(this, &OutroArtilleryBeamWeaponController::HandleRunStep);
    }
    // Only what this beam still holds enabled: another user of the lane keeps its volumes.
    m_Impact.Release(RigOf(Boss()));
    // The shake runs until stopped, so a beam disposed during its impact would otherwise leave the
    // camera shaking.
    StopShake();
    BaseArtilleryBeamWeaponController::DisposeSelf();
}

}  // namespace kvo::zeph
