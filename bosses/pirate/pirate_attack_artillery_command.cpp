#include "bosses/pirate/pirate_attack_artillery_command.hpp"

#include <utility>

#include "actors/boss.hpp"
#include "actors/run_host.hpp"
#include "bosses/common/boss_attack_support.hpp"
#include "bosses/pirate/intro_pirate_artillery_beam_weapon_controller.hpp"
#include "bosses/pirate/outro_pirate_artillery_beam_weapon_controller.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/sessions/beam_weapon_session.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

namespace {

constexpr const char* NAME = "PirateAttackArtilleryCommand";

std::shared_ptr<BeamWeaponSession> BeamSession(float speed, float visible, float culling) {
    return BossAttackSupport::MakeBeamSession(
        NAME, PirateAttackArtilleryCommand::BEAM_ID,
        {speed, PirateAttackArtilleryCommand::BEAM_LIFETIME_LENGTH_TARGET, visible, culling,
         PirateAttackArtilleryCommand::BEAM_ROTATION_Z_SPEED, PirateAttackArtilleryCommand::WEAPON_SPAWN_ID});
}

}  // namespace

PirateAttackArtilleryCommand::PirateAttackArtilleryCommand(AttackIntensity intensity)
    : BossBaseAttackCommand(intensity),
      m_IntensityVO(std::make_shared<PirateAttackArtilleryIntensityVO>(intensity)) {}

void PirateAttackArtilleryCommand::ExecuteActual() {
    m_AttackIndex = 0;
    m_IntroShotCount = 0;
    m_OutroShotCount = 0;
    BossAttackSupport::EstablishShotSequence(m_GroundLaneOrder, m_AirLaneOrder);
    TelegraphLoopDuration = m_IntensityVO->TelegraphLoopDuration;
    AttackLoopDuration = m_IntensityVO->AttackLoopDuration();
    IntroStartAnimationTrigger = BossAnimationConstants::TRIGGER_PIRATE_SHOWER_START;
    AttackStartAnimationTrigger = BossAnimationConstants::TRIGGER_PIRATE_SHOWER_ENTER_ATTACK;
    EndStartAnimationTrigger = BossAnimationConstants::TRIGGER_ATTACK_FINISH;
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    Move(boss->VirtualZDistanceProjectileRange() + RANGE_OFFSET, MOVE_SPEED, Ease::InOutQuad,
         [this] { BeginAttackIntro(); });
}

void PirateAttackArtilleryCommand::HandleOnBossAttackLoopStart() {
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    // A boss without the slot or content without the beam fails here, naming it.
    boss->GetWeaponSpawnTransformByID(WEAPON_SPAWN_ID);
    BossAttackSupport::RequireBeam(NAME, BEAM_ID);
    std::shared_ptr<GameTimer> timer = GameTimer::Instance();
    if (!timer) return;
    const float spacing = AttackLoopDuration / float(m_EligibleLanes.size());
    for (size_t i = 0; i < m_EligibleLanes.size(); ++i)
        RegisterGameTimerID(
            timer->CallLaterSeconds(spacing * float(i), [this] { FireIntroArtilleryShot(); }));
}

void PirateAttackArtilleryCommand::FireIntroArtilleryShot() {
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    auto controller = BaseArtilleryBeamWeaponController::Start<IntroPirateArtilleryBeamWeaponController>(
        BeamSession(m_IntensityVO->BeamSpeed, BEAM_VISIBLE_LENGTH_TARGET, BEAM_CULLING_LENGTH_TARGET), boss,
        0.0f);
    controller->OnBeamComplete.add(this, &PirateAttackArtilleryCommand::InternalHandleOnBeamIntroComplete);
    if (RunHost* host = RunHost::Current()) host->PlayAudioCueOneShot(FIRE_SFX, AudioGroup::SFX, 1.0f);
}

void PirateAttackArtilleryCommand::InternalHandleOnBeamIntroComplete(
    BaseArtilleryBeamWeaponController* controller) {
    controller->OnBeamComplete.remove(this, &PirateAttackArtilleryCommand::InternalHandleOnBeamIntroComplete);
    if (IsDisposed()) return;
    ++m_IntroShotCount;
    if (m_IntroShotCount != int32_t(m_EligibleLanes.size()) || !IsReadyToFireOutroShots()) return;
    for (size_t i = 0; i < m_EligibleLanes.size(); ++i)
        ScheduleOutroArtilleryShot(m_IntensityVO->OutroSpawnDelay * float(i));
}

void PirateAttackArtilleryCommand::ScheduleOutroArtilleryShot(float delay) {
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    const LaneTarget air = m_AirLaneOrder[m_AttackIndex];
    const LaneTarget ground = m_GroundLaneOrder[m_AttackIndex];
    ++m_AttackIndex;
    auto controller = BaseArtilleryBeamWeaponController::Start<OutroPirateArtilleryBeamWeaponController>(
        OutroPirateArtilleryBeamWeaponVO(air, ground, ImpactCameraShakeIntensity,
                                         m_IntensityVO->TelegraphTargetLocationDuration),
        BeamSession(m_IntensityVO->BeamSpeed, BEAM_OUTRO_VISIBLE_LENGTH_TARGET,
                    BEAM_OUTRO_CULLING_LENGTH_TARGET),
        boss, delay);
    controller->OnBeamComplete.add(this, &PirateAttackArtilleryCommand::HandleOnOutroBeamComplete);
}

void PirateAttackArtilleryCommand::HandleOnOutroBeamComplete(BaseArtilleryBeamWeaponController* controller) {
    controller->OnBeamComplete.remove(this, &PirateAttackArtilleryCommand::HandleOnOutroBeamComplete);
    if (IsDisposed()) return;
    ++m_OutroShotCount;
    if (m_OutroShotCount == int32_t(m_EligibleLanes.size())) OnBossAttackLogicComplete();
}

}  // namespace kvo::zeph
