/*
 * Drives a minion through a repeating attack cycle behind the character. Init starts the approach,
 * and Update tests the current state's condition, moves to NextState when it holds and then runs
 * the base update. UpdateState sets up the state being entered, including the condition that ends
 * it, either a timer or a distance to the character. Death and daze cut across the cycle: death
 * leaves no condition to test, while a daze stores the speed and the state to return to and gives
 * them back at its end.
 */
#include "actors/walker_minion_behaviour.hpp"

#include "actors/character.hpp"
#include "actors/minion.hpp"
#include "run/modules/animation_module.hpp"
#include "run/sessions/minion_session.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

WalkerMinionBehaviour::WalkerMinionBehaviour(kvo::zeph::Minion* minion)
    : BaseMinionBehaviour(minion), m_TelegraphEffects(minion) {
    OnMinionDeath.add(this, &WalkerMinionBehaviour::OnHandleDeathDetected);
}

WalkerMinionBehaviour::~WalkerMinionBehaviour() = default;

void WalkerMinionBehaviour::Init() {
    BaseMinionBehaviour::Init();
    m_ElapsedTime = 0.0f;
    m_Character = RunCharacter();
    m_CurrentState = WalkerState::APPROACHING;
    // Taken before any state changes the speed, since the attack speed is worked out from it in
    // every cycle.
    m_ApproachSpeed = Speed();
    UpdateState(WalkerState::APPROACHING);
}

void WalkerMinionBehaviour::SetAnimationSpeed(float speed) {
    if (AnimationModule* animation = Minion() ? Minion()->AnimationModule() : nullptr)
        animation->SetAnimationSpeed(speed);
}

// ---- State machine -------------------------------------------------------------------------

WalkerMinionBehaviour::WalkerState WalkerMinionBehaviour::NextState(WalkerState state) {
    // The approach comes once; after it the cycle is idle, telegraph, attack, wait, reset and idle
    // again. DEAD and DAZED return themselves, as no timer or distance leads out of them.
    switch (state) {
        case WalkerState::APPROACHING:
        case WalkerState::RESETTING:
            return WalkerState::IDLING;
        case WalkerState::IDLING:
            return WalkerState::TELEGRAPHING;
        case WalkerState::TELEGRAPHING:
            return WalkerState::ATTACKING;
        case WalkerState::ATTACKING:
            return WalkerState::WAITING;
        case WalkerState::WAITING:
            return WalkerState::RESETTING;
        case WalkerState::DEAD:
        case WalkerState::DAZED:
            break;
    }
    return state;
}

bool WalkerMinionBehaviour::TimingCheck(float deltaTime) {
    m_ElapsedTime += deltaTime;
    if (m_ElapsedTime < m_ActiveTimeThreshold) return false;
    // The overshoot is kept rather than zeroed: with a threshold of 2 and 2.1 elapsed, 0.1 counts
    // towards the next timed state, even when a ranged state lies between.
    m_ElapsedTime -= m_ActiveTimeThreshold;
    return true;
}

// True once the minion is close enough from behind: with the character at 100 and a range of 20,
// from Z 80 upwards. Without a character it stays false, so the state does not change.
bool WalkerMinionBehaviour::MoveTowardsCharacterRangeCheck() const {
    const Character* character = m_Character.get();
    return character &&
           Minion()->VirtualPositionZ() >= character->VirtualPositionZ() - m_TargetRangeToCharacter;
}

bool WalkerMinionBehaviour::MoveAwayFromCharacterRangeCheck() const {
    const Character* character = m_Character.get();
    return character &&
           Minion()->VirtualPositionZ() <= character->VirtualPositionZ() - m_TargetRangeToCharacter;
}

void WalkerMinionBehaviour::UpdateState(WalkerState state) {
    m_CurrentState = state;
    auto timed = [this](float threshold) {
        m_ActiveTimeThreshold = threshold;
        IsActiveTransitionConditionSatisfied = [this](float deltaTime) { return TimingCheck(deltaTime); };
    };
    auto ranged = [this](float range, bool towards) {
        m_TargetRangeToCharacter = range;
        if (towards)
            IsActiveTransitionConditionSatisfied = [this](float) { return MoveTowardsCharacterRangeCheck(); };
        else
            IsActiveTransitionConditionSatisfied = [this](float) {
                return MoveAwayFromCharacterRangeCheck();
            };
    };
    switch (state) {
        case WalkerState::APPROACHING:
            ranged(IDLING_RANGE_TO_CHARACTER, true);
            break;
        case WalkerState::IDLING:
            // Matching the character's speed keeps the gap steady while the timer runs.
            SetSpeed(CharacterSpeed());
            timed(BEGIN_TELEGRAPH_THRESHOLD);
            break;
        case WalkerState::TELEGRAPHING:
            m_TelegraphEffects.SpawnTelegraphTarget(TELEGRAPH_TARGET_DURATION,
                                                    RELATIVE_TELEGRAPH_BLINKING_THRESHOLD);
            timed(BEGIN_ATTACK_THRESHOLD);
            break;
        case WalkerState::ATTACKING:
            // Based on the speed stored by Init, not the current one, which IDLING has set to the
            // character's, so attacks do not speed up from cycle to cycle.
            SetSpeed(m_ApproachSpeed * ATTACK_SPEED_MULTIPLIER);
            SetAnimationSpeed(ATTACK_ANIMATION_SPEED);
            ranged(ATTACK_RANGE_TO_CHARACTER, true);
            break;
        case WalkerState::WAITING:
            SetSpeed(CharacterSpeed());
            SetAnimationSpeed(AnimationModule::ANIMATION_SPEED_DEFAULT);
            timed(BEGIN_RESET_THRESHOLD);
            break;
        case WalkerState::RESETTING:
            // Standing still lets the character run ahead until the gap is back to the idling
            // range.
            SetSpeed(0.0f);
            SetAnimationSpeed(AnimationModule::ANIMATION_SPEED_DEFAULT);
            ranged(IDLING_RANGE_TO_CHARACTER, false);
            break;
        case WalkerState::DAZED:
        case WalkerState::DEAD:
            IsActiveTransitionConditionSatisfied = nullptr;
            break;
    }
}

void WalkerMinionBehaviour::Update(float deltaTime) {
    if (m_CurrentState != WalkerState::DEAD) {
        if (m_CurrentState == WalkerState::DAZED) {
            if (Speed() != CharacterSpeed()) SetSpeed(CharacterSpeed());
        } else if (IsActiveTransitionConditionSatisfied && IsActiveTransitionConditionSatisfied(deltaTime)) {
            UpdateState(NextState(m_CurrentState));
        }
        BaseMinionBehaviour::Update(deltaTime);
    }
    // Outside the death check, so telegraph targets already spawned are still updated after the
    // minion dies.
    m_TelegraphEffects.UpdateTelegraphTargets();
}

// ---- Reactions -----------------------------------------------------------------------------

void WalkerMinionBehaviour::ReactToCharacterTakeHitFromMinion() {
    SetMinionMoveState(MinionMoveState::ATTACKING);
    SetTrigger("Attack_Swipe");
    PlaySFX(ATTACK_SFX);
}

void WalkerMinionBehaviour::HurtReaction() {
    SetTrigger("Jump");
    ChangeFaceHold(HURT_FACE, GET_HURT_FACE_DURATION, NORMAL_FACE);
}

void WalkerMinionBehaviour::TakeHitFromDanger(Danger* danger) {
    BaseMinionBehaviour::TakeHitFromDanger(danger);
    HurtReaction();
}

void WalkerMinionBehaviour::TakeHitFromObstacle(Obstacle* obstacle) {
    BaseMinionBehaviour::TakeHitFromObstacle(obstacle);
    HurtReaction();
}

void WalkerMinionBehaviour::TakeHitFromCharacterStomp(Character* character) {
    BaseMinionBehaviour::TakeHitFromCharacterStomp(character);
    TakeDamageWhileWalkingAnimation(KNOCKBACK_SPEED, KNOCKBACK_HOLD_TIME);
}

void WalkerMinionBehaviour::TakeHitFromCharacterJump(Character* character) {
    BaseMinionBehaviour::TakeHitFromCharacterJump(character);
    TakeDamageWhileWalkingAnimation(KNOCKBACK_SPEED, KNOCKBACK_HOLD_TIME);
}

void WalkerMinionBehaviour::TakeHitFromCharacterWeapon(Weapon* weapon) {
    BaseMinionBehaviour::TakeHitFromCharacterWeapon(weapon);
    TakeDamageWhileWalkingAnimation(KNOCKBACK_SPEED, KNOCKBACK_HOLD_TIME);
}

void WalkerMinionBehaviour::TakeDamageWhileWalkingAnimation(float tempSpeed, float tempSpeedDuration) {
    SetTrigger("Enter_Daze");
    ChangeFace(DAZED_FACE);
    // An earlier knock-back is dropped first, so a second hit starts the hold anew and only one
    // handle has to be tracked.
    DeltaTimeManager::DisposeSequence(m_HitByCharacterSpeedKnockback);
    m_HitByCharacterSpeedKnockback =
        StartSpeedKnockback(tempSpeed, tempSpeedDuration, [this] { HandleOnSpeedKnockbackComplete(); });
}

void WalkerMinionBehaviour::HandleOnSpeedKnockbackComplete() {
    m_HitByCharacterSpeedKnockback = {};
    SetTrigger("End_Loop");
    ChangeFace(NORMAL_FACE);
    // A minion that died under the knock-back stays dead.
    if (MinionMoveState() != MinionMoveState::DEATH) SetMinionMoveState(MinionMoveState::NORMAL);
    ClearMinionsMatchingMySpeed();
}

void WalkerMinionBehaviour::OnHandleDeathDetected() {
    // From here on Update skips both the state logic and the base update, and a later daze exit
    // finds a state other than DAZED and changes nothing.
    m_CurrentState = WalkerState::DEAD;
    IsActiveTransitionConditionSatisfied = nullptr;
    SetTrigger("Death");
    ChangeFace(DEAD_FACE);
}

// ---- Daze ----------------------------------------------------------------------------------

void WalkerMinionBehaviour::InternalHandleEnterDazedState() {
    // A second daze would overwrite the stored speed and return state with the dazed ones.
    if (m_CurrentState == WalkerState::DEAD || m_CurrentState == WalkerState::DAZED) return;
    // A daze during the approach resumes it; from any other state the minion first falls back to
    // its idling range before attacking again.
    m_PostDazedState =
        m_CurrentState == WalkerState::APPROACHING ? WalkerState::APPROACHING : WalkerState::RESETTING;
    UpdateState(WalkerState::DAZED);
    BeginDazed();
}

void WalkerMinionBehaviour::BeginDazed() {
    m_TelegraphEffects.ClearTelegraphTargets();
    m_ElapsedTime = 0.0f;
    ChangeFace(DAZED_FACE);
    SetAnimationSpeed(DAZED_ANIMATION_SPEED);
    m_UndazedSpeed = Speed();
    SetSpeed(CharacterSpeed());
}

void WalkerMinionBehaviour::InternalHandleExitDazedState() {
    if (m_CurrentState != WalkerState::DAZED) return;
    ChangeFace(NORMAL_FACE);
    SetAnimationSpeed(AnimationModule::ANIMATION_SPEED_DEFAULT);
    // Restored before UpdateState: APPROACHING sets no speed and needs this one, while RESETTING
    // replaces it with 0.
    SetSpeed(m_UndazedSpeed);
    UpdateState(m_PostDazedState);
}

void WalkerMinionBehaviour::DisposeSelf() {
    OnMinionDeath.remove(this, &WalkerMinionBehaviour::OnHandleDeathDetected);
    m_TelegraphEffects.ClearTelegraphTargets();
    // The knock-back's callback holds a bare this, so the sequence must not outlive the behaviour.
    DeltaTimeManager::DisposeSequence(m_HitByCharacterSpeedKnockback);
    m_HitByCharacterSpeedKnockback = {};
    BaseMinionBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
