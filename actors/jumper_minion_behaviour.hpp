/*
 * Declares a minion behaviour that is a state machine layered on the base behaviour's virtual
 * hooks for set-up, update, hits, daze and disposal. Progress along a leap is held as one fraction
 * that both the attack and the reset test for completion. The daze has its own flag, next to the
 * state machine's DAZED state, and a stored state for afterwards. The public getters expose this
 * state read-only.
 */
#pragma once
// The jumper ("minion_jumper"): keeps its own speed, shivers while it telegraphs, leaps onto the
// character in a high arc, sits dazed for a moment and jumps back to where it started from.
#include <cstdint>

#include "actors/base_minion_behaviour.hpp"
#include "actors/minion_telegraph_targets.hpp"
#include "platform/core/ref.hpp"

namespace kvo::zeph {

class JumperMinionBehaviour : public BaseMinionBehaviour {
public:
    // The numbers are labels, not an order of play: DAZED is 7, yet the daze comes before
    // RESETTING, which is 5. Compare states for equality, not with less-than or greater-than.
    enum class JumperState : int32_t {
        IDLING = 0,
        TELEGRAPHING = 1,
        ATTACKING = 2,
        WAITING = 3,
        TAKING_HIT = 4,
        RESETTING = 5,
        DEAD = 6,
        DAZED = 7,
    };

    static constexpr float TELEGRAPH_SHIVER_MOTION_RANGE = 0.15f;
    static constexpr float TELEGRAPH_SHIVER_HALF_CYCLE_TIMING = 0.1f;
    static constexpr float BEGIN_TELEGRAPH_THRESHOLD = 5.0f;
    static constexpr float BEGIN_ATTACK_THRESHOLD = 2.0f;
    static constexpr float BEGIN_RESET_FROM_WAITING_THRESHOLD = 2.0f;
    static constexpr float TELEGRAPH_TARGET_DURATION = 2.85f;
    static constexpr float RELATIVE_TELEGRAPH_BLINKING_THRESHOLD = 0.65f;
    static constexpr float JUMP_APEX_HEIGHT = 10.0f;
    static constexpr float GET_HURT_FACE_DURATION = 1.0f;
    static constexpr float ATTACK_SPEED_MULTIPLIER = 3.0f;
    // Both cue keys are also listed in Minion::AudioCueKeys(). A cue added here has to be added
    // there by hand to be part of that list.
    static constexpr const char* WIND_UP_SFX = "JumperAttackWindUp.asset";
    static constexpr const char* JUMP_ATTACK_SFX = "JumperAttack.asset";
    // Below this distance left to travel the leap counts as done.
    static constexpr float MIN_DISTANCE_TO_TRAVEL = 1e-5f;

    // The minion holds this behaviour in a shared_ptr and passes itself in as a plain pointer, so
    // the two do not keep each other alive.
    explicit JumperMinionBehaviour(kvo::zeph::Minion* minion);
    ~JumperMinionBehaviour() override;

    // Minion calls this as a second step after construction, once its body animator and face
    // animation have been set up.
    void Init() override;
    void Update(float deltaTime) override;
    void ReactToCharacterTakeHitFromMinion() override;
    void TakeHitFromCharacterStomp(Character* character) override;
    void TakeHitFromCharacterJump(Character* character) override;
    void TakeHitFromCharacterWeapon(Weapon* weapon) override;

    JumperState CurrentState() const { return m_CurrentState; }
    JumperState PostDazedState() const { return m_PostDazedState; }
    bool IsDazed() const { return m_IsDazed; }
    float ElapsedTime() const { return m_ElapsedTime; }
    float RelativeDistanceTravelled() const { return m_RelativeDistanceTravelled; }
    float DistanceToTravel() const { return m_DistanceToTravel; }
    const MinionTelegraphTargets& TelegraphTargets() const { return m_TelegraphEffects; }

protected:
    void DisposeSelf() override;
    void InternalHandleEnterDazedState() override;
    void InternalHandleExitDazedState() override;

private:
    void UpdateState(JumperState state);
    // Adds the time step; true (keeping the remainder) once the threshold is reached.
    bool TimingCheck(float deltaTime);
    void CaptureInitialPositionData();
    void UpdateRelativeDistanceTravelled(bool attacking);
    void AdjustMinionY();
    void AdjustMinionX();
    // Tests with >= because a frame step can overshoot the end: a fraction going from 0.97 to 1.04
    // still counts as complete.
    bool CheckIfAttackComplete() const { return m_RelativeDistanceTravelled >= 1.0f; }
    // The mirror of the attack test, so an undershoot to -0.02 also ends the reset. The initial
    // fraction of 0 already passes, so ask this only while resetting.
    bool CheckIfResetComplete() const { return m_RelativeDistanceTravelled <= 0.0f; }
    void SetGravityEnabled(bool enabled);
    float CharacterVirtualZ() const;
    void AnimateBossTelegraph();
    void ClearTelegraphAnimation();
    void ClearSpeedKnockBackAnimation();
    void HandleOnSpeedKnockbackComplete();
    void OnHandleDeathDetected();
    JumperState AnticipatePostDazedState() const;
    void AttemptImmediateTransitionToDazed();
    void HandleHitByCharacter();

    platform::tween::Sequence m_TelegraphShiverSequence;
    platform::tween::Sequence m_HitByCharacterSpeedKnockbackSequence;
    platform::Ref<kvo::zeph::Character> m_Character;
    float m_ElapsedTime = 0.0f;
    float m_ActiveTimeThreshold = 0.0f;
    float m_IdlingVirtualX = 0.0f;
    float m_IdlingVirtualY = 0.0f;
    float m_IdlingVirtualYToJumpApexDelta = 0.0f;
    float m_EndOfTelegraphVirtualX = 0.0f;
    float m_DistanceToTravel = 0.0f;
    float m_DistanceToTravelReduction = 0.0f;
    float m_RelativeDistanceTravelled = 0.0f;
    float m_RequiredSpeed = 0.0f;
    MinionTelegraphTargets m_TelegraphEffects;
    JumperState m_CurrentState = JumperState::IDLING;
    bool m_IsDazed = false;
    float m_UndazedSpeed = 0.0f;
    JumperState m_PostDazedState = JumperState::IDLING;
};

}  // namespace kvo::zeph
