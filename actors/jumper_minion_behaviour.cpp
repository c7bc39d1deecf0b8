/*
 * Drives a minion that leaps at the character and jumps back, as a state machine. UpdateState does
 * the entry work of a state, and Update decides when to leave most of them: idling, telegraphing
 * and waiting end on a clock, the two jumps on distance covered relative to the character. A hit
 * enters TAKING_HIT, which ends by the knock-back's callback and not in Update. A daze that
 * arrives during a jump or a knock-back is only noted in m_IsDazed and takes hold when that motion
 * ends.
 */
#include "actors/jumper_minion_behaviour.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "actors/character.hpp"
#include "actors/minion.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "run/modules/gravity_module.hpp"
#include "run/modules/i_ground_height_source.hpp"
#include "run/modules/lane_module.hpp"
#include "run/sessions/minion_session.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

namespace {
constexpr const char* ATTACK_FACE = "Attack_Face";
constexpr const char* CHARGE_FACE = "Charge_Face";
}  // namespace

JumperMinionBehaviour::JumperMinionBehaviour(kvo::zeph::Minion* minion)
    : BaseMinionBehaviour(minion), m_TelegraphEffects(minion) {
    OnMinionDeath.add(this, &JumperMinionBehaviour::OnHandleDeathDetected);
}

JumperMinionBehaviour::~JumperMinionBehaviour() = default;

void JumperMinionBehaviour::Init() {
    m_Character = RunCharacter();
    BaseMinionBehaviour::Init();
    // Entering IDLING does not zero the clock, so Init does it.
    m_ElapsedTime = 0.0f;
    UpdateState(JumperState::IDLING);
}

float JumperMinionBehaviour::CharacterVirtualZ() const {
    const Character* character = m_Character.get();
    // Without a character the gap to it reads as 0.
    return character ? character->VirtualPositionZ() : Minion()->VirtualPositionZ();
}

void JumperMinionBehaviour::SetGravityEnabled(bool enabled) {
    if (GravityModule* gravity = Minion() ? Minion()->GravityModule() : nullptr)
        gravity->SetIsEnabled(enabled);
}

// ---- The leap ------------------------------------------------------------------------------

void JumperMinionBehaviour::CaptureInitialPositionData() {
    m_IdlingVirtualX = Minion()->VirtualPositionX();
    m_IdlingVirtualY = Minion()->VirtualPositionY();
    m_IdlingVirtualYToJumpApexDelta = JUMP_APEX_HEIGHT - m_IdlingVirtualY;
}

// Progress along the leap, measured by the gap to the character and not by time. In the attack the
// reduction is 0: with 10 to travel and a gap of 4 the result is 0.6. In the jump back the
// reduction is the gap at its start, so with 1 there the value falls from 1 at a gap of 1, through
// 0.5 at 5.5, to 0 at 10, retracing the same arc.
void JumperMinionBehaviour::UpdateRelativeDistanceTravelled(bool attacking) {
    const float span = m_DistanceToTravel - m_DistanceToTravelReduction;
    // No distance left to cover (the character was reached or never ahead): the leap is done.
    if (span < MIN_DISTANCE_TO_TRAVEL) {
        m_RelativeDistanceTravelled = attacking ? 1.0f : 0.0f;
        return;
    }
    const float gap = CharacterVirtualZ() - Minion()->VirtualPositionZ();
    m_RelativeDistanceTravelled = 1.0f - (gap - m_DistanceToTravelReduction) / span;
}

void JumperMinionBehaviour::AdjustMinionY() {
    kvo::zeph::Minion* minion = Minion();
    const GameDataManager* registry = minion->GameDataManager();
    const IGroundHeightSource* ground = registry ? registry->GroundHeightSource : nullptr;
    const Lane lane = minion->LaneModule() ? minion->LaneModule()->CurrentLane() : Lane::MIDDLE;
    const float groundHeight =
        ground ? ground->GetGroundHeightAtVirtualZ(minion->VirtualPositionZ(), lane) : 0.0f;
    const float r = std::clamp(m_RelativeDistanceTravelled, 0.0f, 1.0f);
    // Half a sine wave, so the arc is the same in both directions: from an idle height of 0 with
    // an apex of 4, r of 0.25 gives about 2.83 and 0.5 gives 4.
    const float arc =
        m_IdlingVirtualY + m_IdlingVirtualYToJumpApexDelta * std::sin(r * std::numbers::pi_v<float>);
    // Ground higher than the arc wins, so the jumper does not sink into a raised stretch.
    minion->SetVirtualPositionY(std::max(groundHeight, arc));
}

void JumperMinionBehaviour::AdjustMinionX() {
    const float r = std::clamp(m_RelativeDistanceTravelled, 0.0f, 1.0f);
    // Blends X from where the telegraph ended to where it began: from 2 back to 0, r of 0.25 gives
    // 1.5.
    Minion()->SetVirtualPositionX(m_EndOfTelegraphVirtualX +
                                  (m_IdlingVirtualX - m_EndOfTelegraphVirtualX) * r);
}

// ---- State machine -------------------------------------------------------------------------

void JumperMinionBehaviour::UpdateState(JumperState state) {
    m_CurrentState = state;
    switch (state) {
        case JumperState::IDLING:
            // The leap measures its full distance, so the reduction left by the last jump back is
            // cleared before the next attack.
            m_DistanceToTravelReduction = 0.0f;
            SetGravityEnabled(true);
            m_ActiveTimeThreshold = BEGIN_TELEGRAPH_THRESHOLD;
            SetSpeed(OriginalSpeed());
            break;
        case JumperState::TELEGRAPHING:
            PlaySFX(WIND_UP_SFX);
            // Taken before the leap starts, as both jumps use this height and the attack returns
            // to this X.
            CaptureInitialPositionData();
            AnimateBossTelegraph();
            m_TelegraphEffects.SpawnTelegraphTarget(TELEGRAPH_TARGET_DURATION,
                                                    RELATIVE_TELEGRAPH_BLINKING_THRESHOLD);
            m_ActiveTimeThreshold = BEGIN_ATTACK_THRESHOLD;
            SetTrigger("Attack_Jump_Intro");
            SetFaceBool(CHARGE_FACE, true);
            break;
        case JumperState::ATTACKING:
            PlaySFX(JUMP_ATTACK_SFX);
            ClearTelegraphAnimation();
            m_EndOfTelegraphVirtualX = Minion()->VirtualPositionX();
            // Kept through the jump back, which needs the leap's length to know when the old gap
            // is restored.
            m_DistanceToTravel = CharacterVirtualZ() - Minion()->VirtualPositionZ();
            SetGravityEnabled(false);
            // A leap ends by distance, so the clock is zeroed here for WAITING to run its full
            // time.
            m_ElapsedTime = 0.0f;
            m_RequiredSpeed = Speed() * ATTACK_SPEED_MULTIPLIER;
            SetSpeed(m_RequiredSpeed);
            SetTrigger("End_Loop");
            ChangeFace(ATTACK_FACE);
            SetFaceBool(CHARGE_FACE, false);
            break;
        case JumperState::WAITING:
            SetGravityEnabled(true);
            m_ActiveTimeThreshold = BEGIN_RESET_FROM_WAITING_THRESHOLD;
            SetSpeed(OriginalSpeed());
            SetTrigger("Enter_Daze");
            ChangeFace(DAZED_FACE);
            break;
        case JumperState::TAKING_HIT:
            SetGravityEnabled(true);
            ClearSpeedKnockBackAnimation();
            // The callback leaves this state; Update has no timer for TAKING_HIT.
            m_HitByCharacterSpeedKnockbackSequence = StartSpeedKnockback(
                KNOCKBACK_SPEED, KNOCKBACK_HOLD_TIME, [this] { HandleOnSpeedKnockbackComplete(); });
            m_ElapsedTime = 0.0f;
            SetTrigger("Get_Hit_Jump");
            ChangeFaceHold(HURT_FACE, GET_HURT_FACE_DURATION, NORMAL_FACE);
            break;
        case JumperState::RESETTING:
            // The gap at the start of the jump back; with the speed at 0 the character pulls ahead
            // and the gap grows back towards the leap's length.
            m_DistanceToTravelReduction = CharacterVirtualZ() - Minion()->VirtualPositionZ();
            SetGravityEnabled(false);
            m_RequiredSpeed = 0.0f;
            SetSpeed(m_RequiredSpeed);
            m_ElapsedTime = 0.0f;
            SetTrigger("End_Loop");
            SetTrigger("Jump");
            ChangeFace(NORMAL_FACE);
            break;
        case JumperState::DAZED:
            m_UndazedSpeed = Speed();
            SetSpeed(CharacterSpeed());
            SetTrigger("Enter_Daze");
            break;
        case JumperState::DEAD:
            break;
    }
}

bool JumperMinionBehaviour::TimingCheck(float deltaTime) {
    m_ElapsedTime += deltaTime;
    if (m_ElapsedTime < m_ActiveTimeThreshold) return false;
    // The overshoot stays on the clock for a next state that does not zero it: going from idling
    // to telegraphing, 2.05 s against a threshold of 2 leaves 0.05 s.
    m_ElapsedTime -= m_ActiveTimeThreshold;
    return true;
}

void JumperMinionBehaviour::Update(float deltaTime) {
    // The minion may already be dead while the state is not yet DEAD; the jumps then stop moving
    // it.
    const bool alive = m_CurrentState != JumperState::DEAD && !Minion()->IsMinionDead();
    switch (m_CurrentState) {
        case JumperState::ATTACKING:
            if (alive) {
                UpdateRelativeDistanceTravelled(true);
                AdjustMinionY();
                AdjustMinionX();
                // Set again on each update, so a speed changed elsewhere does not bend the leap.
                SetSpeed(m_RequiredSpeed);
                if (CheckIfAttackComplete())
                    UpdateState(m_IsDazed ? JumperState::DAZED : JumperState::WAITING);
            }
            break;
        case JumperState::RESETTING:
            if (alive) {
                UpdateRelativeDistanceTravelled(false);
                AdjustMinionY();
                SetSpeed(m_RequiredSpeed);
                if (CheckIfResetComplete()) UpdateState(m_IsDazed ? JumperState::DAZED : JumperState::IDLING);
            }
            break;
        case JumperState::DAZED:
            if (Speed() != CharacterSpeed()) SetSpeed(CharacterSpeed());
            break;
        case JumperState::IDLING:
            if (TimingCheck(deltaTime)) UpdateState(JumperState::TELEGRAPHING);
            break;
        case JumperState::TELEGRAPHING:
            if (TimingCheck(deltaTime)) UpdateState(JumperState::ATTACKING);
            break;
        case JumperState::WAITING:
            if (TimingCheck(deltaTime)) UpdateState(JumperState::RESETTING);
            break;
        case JumperState::TAKING_HIT:
        case JumperState::DEAD:
            break;
    }
    if (m_CurrentState != JumperState::DEAD) BaseMinionBehaviour::Update(deltaTime);
    m_TelegraphEffects.UpdateTelegraphTargets();
}

// ---- Shiver and knock-back -----------------------------------------------------------------

void JumperMinionBehaviour::AnimateBossTelegraph() {
    ClearTelegraphAnimation();
    platform::Transform* position = Minion()->Position.get();
    if (!position) return;
    platform::tween::Sequence sequence = platform::tween::sequence();
    sequence.target(this);
    sequence.append(platform::tween::localMoveX(position, TELEGRAPH_SHIVER_MOTION_RANGE,
                                                TELEGRAPH_SHIVER_HALF_CYCLE_TIMING)
                        .ease(platform::tween::Ease::InOutSine));
    // The shiver has no end of its own; entering ATTACKING, a daze or disposal stops it.
    sequence.loops(std::numeric_limits<int32_t>::max(), platform::tween::LoopType::Yoyo);
    m_TelegraphShiverSequence = sequence;
    DeltaTimeManager::RegisterSequence(sequence);
}

void JumperMinionBehaviour::ClearTelegraphAnimation() {
    DeltaTimeManager::DisposeSequence(m_TelegraphShiverSequence);
    m_TelegraphShiverSequence = {};
}

void JumperMinionBehaviour::ClearSpeedKnockBackAnimation() {
    DeltaTimeManager::DisposeSequence(m_HitByCharacterSpeedKnockbackSequence);
    m_HitByCharacterSpeedKnockbackSequence = {};
}

void JumperMinionBehaviour::HandleOnSpeedKnockbackComplete() {
    // The sequence has run out, so only the handle is dropped.
    m_HitByCharacterSpeedKnockbackSequence = {};
    ClearMinionsMatchingMySpeed();
    // A jumper that died under the knock-back stays dead and does not jump back.
    if (Minion()->IsMinionDead()) return;
    SetMinionMoveState(MinionMoveState::NORMAL);
    // The jumper may have left TAKING_HIT already, for example by hitting the character, which
    // starts the jump back itself.
    if (m_CurrentState == JumperState::TAKING_HIT)
        UpdateState(m_IsDazed ? JumperState::DAZED : JumperState::RESETTING);
}

// ---- Reactions -----------------------------------------------------------------------------

void JumperMinionBehaviour::ReactToCharacterTakeHitFromMinion() {
    if (m_CurrentState == JumperState::DAZED) return;
    SetMinionMoveState(MinionMoveState::ATTACKING);
    PlaySFX(ATTACK_SFX);
    UpdateState(JumperState::RESETTING);
}

void JumperMinionBehaviour::HandleHitByCharacter() {
    // A dazed jumper is hit without being knocked back, so the daze runs its course.
    if (m_CurrentState != JumperState::DAZED) UpdateState(JumperState::TAKING_HIT);
}

void JumperMinionBehaviour::TakeHitFromCharacterStomp(Character* character) {
    BaseMinionBehaviour::TakeHitFromCharacterStomp(character);
    HandleHitByCharacter();
}

void JumperMinionBehaviour::TakeHitFromCharacterJump(Character* character) {
    BaseMinionBehaviour::TakeHitFromCharacterJump(character);
    HandleHitByCharacter();
}

void JumperMinionBehaviour::TakeHitFromCharacterWeapon(Weapon* weapon) {
    BaseMinionBehaviour::TakeHitFromCharacterWeapon(weapon);
    HandleHitByCharacter();
}

void JumperMinionBehaviour::OnHandleDeathDetected() {
    m_CurrentState = JumperState::DEAD;
    SetTrigger("Death");
    SetFaceBool(CHARGE_FACE, false);
    ChangeFace(DEAD_FACE);
}

// ---- Daze ----------------------------------------------------------------------------------

JumperMinionBehaviour::JumperState JumperMinionBehaviour::AnticipatePostDazedState() const {
    switch (m_CurrentState) {
        case JumperState::ATTACKING:
        case JumperState::WAITING:
        case JumperState::TAKING_HIT:
            // The leap may have brought the jumper up to the character, so it still has to jump
            // back.
            return JumperState::RESETTING;
        default:
            // From a telegraph or a jump back there is no leap left to undo, so the cycle starts
            // over.
            return JumperState::IDLING;
    }
}

void JumperMinionBehaviour::AttemptImmediateTransitionToDazed() {
    switch (m_CurrentState) {
        case JumperState::TELEGRAPHING:
            m_TelegraphEffects.ClearTelegraphTargets();
            ClearTelegraphAnimation();
            SetFaceBool(CHARGE_FACE, false);
            SetTrigger("End_Loop");
            UpdateState(JumperState::DAZED);
            break;
        case JumperState::IDLING:
        case JumperState::WAITING:
            UpdateState(JumperState::DAZED);
            break;
        default:
            // The leap, the knock-back and the jump back finish first.
            break;
    }
}

void JumperMinionBehaviour::InternalHandleEnterDazedState() {
    if (m_IsDazed || m_CurrentState == JumperState::DEAD) return;
    m_IsDazed = true;
    // Worked out before the transition, which sets DAZED: for a jumper dazed while WAITING, the
    // answer would then be IDLING and the jump back would be lost.
    m_PostDazedState = AnticipatePostDazedState();
    AttemptImmediateTransitionToDazed();
    ChangeFace(DAZED_FACE);
}

void JumperMinionBehaviour::InternalHandleExitDazedState() {
    if (!m_IsDazed || m_CurrentState == JumperState::DEAD) return;
    // With the flag left on, the end of the next jump would lead into DAZED again.
    m_IsDazed = false;
    SetSpeed(m_UndazedSpeed);
    SetTrigger("End_Loop");
    ChangeFace(NORMAL_FACE);
    UpdateState(m_PostDazedState);
}

void JumperMinionBehaviour::DisposeSelf() {
    OnMinionDeath.remove(this, &JumperMinionBehaviour::OnHandleDeathDetected);
    // A jump may be under way with gravity off, so it is turned back on for the minion.
    SetGravityEnabled(true);
    // The knock-back's callback captures this, so the sequence must not outlive the behaviour.
    ClearSpeedKnockBackAnimation();
    ClearTelegraphAnimation();
    m_TelegraphEffects.ClearTelegraphTargets();
    BaseMinionBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
