/*
 * Runs the artillery attack as a chain of callbacks. The move leads to the intro, the start of the
 * attack loop fires one upward beam, and the end of that beam creates all the falling ones
 * together, told apart by their delays. The lane orders drawn at the start are used up through
 * m_AttackIndex, while m_OutroShotCount counts finished beams and decides when the attack logic
 * ends.
 */
#include "bosses/library/library_attack_artillery_command.hpp"

#include "actors/boss.hpp"
#include "actors/run_host.hpp"
#include "bosses/common/boss_attack_support.hpp"
#include "bosses/library/intro_library_artillery_beam_weapon_controller.hpp"
#include "bosses/library/outro_library_artillery_beam_weapon_controller.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/sessions/beam_weapon_session.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

namespace {

constexpr const char* NAME = "LibraryAttackArtilleryCommand";

// Both kinds of beam share the id, spin and spawn slot; callers choose the speed, the lifetime and
// the two lengths.
std::shared_ptr<BeamWeaponSession> BeamSession(float speed, float lifetime, float visible, float culling) {
    return BossAttackSupport::MakeBeamSession(
        NAME, LibraryAttackArtilleryCommand::BEAM_ID,
        {speed, lifetime, visible, culling, LibraryAttackArtilleryCommand::BEAM_ROTATION_Z_SPEED,
         LibraryAttackArtilleryCommand::WEAPON_SPAWN_ID});
}

}  // namespace

LibraryAttackArtilleryCommand::LibraryAttackArtilleryCommand(AttackIntensity intensity)
    : BossBaseAttackCommand(intensity),
      m_IntensityVO(std::make_shared<LibraryAttackArtilleryIntensityVO>(intensity)) {}

void LibraryAttackArtilleryCommand::ExecuteActual() {
    EstablishShotSequence();
    TelegraphLoopDuration = m_IntensityVO->TelegraphLoopDuration;
    AttackLoopDuration = m_IntensityVO->AttackLoopDuration();
    IntroStartAnimationTrigger = BossAnimationConstants::TRIGGER_LIBRARY_ARTILLERY_START;
    AttackStartAnimationTrigger = BossAnimationConstants::TRIGGER_LIBRARY_ARTILLERY_ENTER_ATTACK;
    EndStartAnimationTrigger = BossAnimationConstants::TRIGGER_ATTACK_FINISH;
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    Move(boss->VirtualZDistanceProjectileRange() + RANGE_OFFSET, MOVE_SPEED, Ease::InOutQuad,
         [this] { BeginAttackIntro(); });
}

// Both counters go back to zero with the new orders; a leftover m_AttackIndex would make
// ScheduleOutroArtilleryShot read past the three entries.
void LibraryAttackArtilleryCommand::EstablishShotSequence() {
    m_AttackIndex = 0;
    m_OutroShotCount = 0;
    BossAttackSupport::EstablishShotSequence(m_GroundLaneOrder, m_AirLaneOrder);
}

void LibraryAttackArtilleryCommand::HandleOnBossAttackLoopStart() {
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    // A boss without the slot fails here, naming it, before any beam is made.
    boss->GetWeaponSpawnTransformByID(WEAPON_SPAWN_ID);
    // The upward beam's lifetime is one falling beam's lifetime for each lane: 8.0 * 3 = 24.
    auto controller = BaseArtilleryBeamWeaponController::Start<IntroLibraryArtilleryBeamWeaponController>(
        BeamSession(m_IntensityVO->BeamSpeed, BEAM_LIFETIME_LENGTH * float(m_GroundLaneOrder.size()),
                    BEAM_INTRO_VISIBLE_LENGTH_TARGET, BEAM_INTRO_CULLING_LENGTH_TARGET),
        boss, 0.0f);
    controller->OnBeamComplete.add(this, &LibraryAttackArtilleryCommand::HandleOnIntroBeamComplete);
}

void LibraryAttackArtilleryCommand::HandleOnIntroBeamComplete(BaseArtilleryBeamWeaponController* controller) {
    // Unsubscribing comes before the disposed check, so the handler is detached even when the
    // command has already ended.
    controller->OnBeamComplete.remove(this, &LibraryAttackArtilleryCommand::HandleOnIntroBeamComplete);
    if (IsDisposed()) return;
    // With an OutroSpawnDelay of 0.5 the three shots get delays of 0, 0.5 and 1.0.
    for (size_t i = 0; i < m_GroundLaneOrder.size(); ++i)
        ScheduleOutroArtilleryShot(m_IntensityVO->OutroSpawnDelay * float(i));
}

void LibraryAttackArtilleryCommand::ScheduleOutroArtilleryShot(float delay) {
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    std::shared_ptr<BeamWeaponSession> session =
        BeamSession(m_IntensityVO->BeamSpeed, BEAM_LIFETIME_LENGTH, BEAM_OUTRO_VISIBLE_LENGTH_TARGET,
                    BEAM_OUTRO_CULLING_LENGTH_TARGET);
    const LaneTarget air = m_AirLaneOrder[m_AttackIndex];
    const LaneTarget ground = m_GroundLaneOrder[m_AttackIndex];
    // Each call takes the next air and ground pair, so it may run at most three times per
    // EstablishShotSequence.
    ++m_AttackIndex;
    auto controller = BaseArtilleryBeamWeaponController::Start<OutroLibraryArtilleryBeamWeaponController>(
        OutroLibraryArtilleryBeamWeaponVO(air, ground, ImpactCameraShakeIntensity,
                                          m_IntensityVO->TelegraphTargetLocationDuration),
        std::move(session), boss, delay);
    controller->OnBeamComplete.add(this, &LibraryAttackArtilleryCommand::HandleOnOutroBeamComplete);
    // The sound is timed from the shot's own delay plus one second: a shot delayed by 0.5 is heard
    // at 1.5. The callback captures nothing, so it does not touch the command.
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance())
        RegisterGameTimerID(timer->CallLaterSeconds(delay + BEAM_OUTRO_INCOMING_BEAM_SFX_DELAY, [] {
            if (RunHost* host = RunHost::Current())
                host->PlayAudioCueOneShot(INK_FALLING_SFX, AudioGroup::SFX, 1.0f);
        }));
}

void LibraryAttackArtilleryCommand::HandleOnOutroBeamComplete(BaseArtilleryBeamWeaponController* controller) {
    controller->OnBeamComplete.remove(this, &LibraryAttackArtilleryCommand::HandleOnOutroBeamComplete);
    if (IsDisposed()) return;
    ++m_OutroShotCount;
    // The order in which the beams finish does not matter; the count reaching three ends the
    // logic, and the equality test lets that happen once per sequence.
    if (m_OutroShotCount == int32_t(m_GroundLaneOrder.size())) OnBossAttackLogicComplete();
}

}  // namespace kvo::zeph
