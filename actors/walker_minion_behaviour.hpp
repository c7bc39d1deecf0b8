/*
 * Declares a state machine built from one current state, an elapsed-time counter and a replaceable
 * transition condition. The overrides are its entry points for frame updates, hits and the dazed
 * spell, while the private helpers divide the work into changing state, choosing a successor and
 * testing time or range. The speed and state meant for after a daze have fields of their own,
 * apart from the running ones.
 */
#pragma once
// The walker ("minion_goomba"): catches up, keeps pace four units behind the character,
// telegraphs, charges into it, waits, falls back and repeats.
#include <cstdint>
#include <functional>

#include "actors/base_minion_behaviour.hpp"
#include "actors/minion_telegraph_targets.hpp"
#include "platform/core/ref.hpp"

namespace kvo::zeph {

class WalkerMinionBehaviour : public BaseMinionBehaviour {
public:
    enum class WalkerState : int32_t {
        APPROACHING = 0,
        IDLING = 1,
        TELEGRAPHING = 2,
        ATTACKING = 3,
        WAITING = 4,
        RESETTING = 5,
        DEAD = 6,
        DAZED = 7,
    };

    static constexpr float GET_HURT_FACE_DURATION = 1.0f;
    static constexpr float IDLING_RANGE_TO_CHARACTER = 4.0f;
    static constexpr float ATTACK_RANGE_TO_CHARACTER = 1.0f;
    static constexpr float BEGIN_TELEGRAPH_THRESHOLD = 4.0f;
    static constexpr float BEGIN_ATTACK_THRESHOLD = 2.0f;
    static constexpr float BEGIN_RESET_THRESHOLD = 1.0f;
    static constexpr float TELEGRAPH_TARGET_DURATION = 2.85f;
    static constexpr float RELATIVE_TELEGRAPH_BLINKING_THRESHOLD = 0.65f;
    static constexpr float ATTACK_SPEED_MULTIPLIER = 1.5f;
    static constexpr float ATTACK_ANIMATION_SPEED = 2.0f;

    explicit WalkerMinionBehaviour(kvo::zeph::Minion* minion);
    ~WalkerMinionBehaviour() override;

    void Init() override;
    void Update(float deltaTime) override;
    void ReactToCharacterTakeHitFromMinion() override;
    void TakeHitFromDanger(Danger* danger) override;
    void TakeHitFromObstacle(Obstacle* obstacle) override;
    void TakeHitFromCharacterStomp(Character* character) override;
    void TakeHitFromCharacterJump(Character* character) override;
    void TakeHitFromCharacterWeapon(Weapon* weapon) override;

    WalkerState CurrentState() const { return m_CurrentState; }
    WalkerState PostDazedState() const { return m_PostDazedState; }
    float ElapsedTime() const { return m_ElapsedTime; }
    float ApproachSpeed() const { return m_ApproachSpeed; }
    const MinionTelegraphTargets& TelegraphTargets() const { return m_TelegraphEffects; }

protected:
    void DisposeSelf() override;
    void InternalHandleEnterDazedState() override;
    void InternalHandleExitDazedState() override;

private:
    void UpdateState(WalkerState state);
    // Being static, this can use nothing but the state passed in: timers, ranges and the stored
    // post-dazed state cannot influence the successor it picks.
    static WalkerState NextState(WalkerState state);
    bool TimingCheck(float deltaTime);
    // The range checks are const and take no time step, so they can be asked repeatedly without
    // changing this object's own fields, unlike TimingCheck, which is neither.
    bool MoveTowardsCharacterRangeCheck() const;
    bool MoveAwayFromCharacterRangeCheck() const;
    void SetAnimationSpeed(float speed);
    void TakeDamageWhileWalkingAnimation(float tempSpeed, float tempSpeedDuration);
    void HandleOnSpeedKnockbackComplete();
    void OnHandleDeathDetected();
    void BeginDazed();
    void HurtReaction();

    platform::tween::Sequence m_HitByCharacterSpeedKnockback;
    platform::Ref<kvo::zeph::Character> m_Character;
    float m_ApproachSpeed = 0.0f;
    float m_TargetRangeToCharacter = 0.0f;
    float m_ElapsedTime = 0.0f;
    float m_ActiveTimeThreshold = 0.0f;
    // Starts empty, and calling an empty std::function throws, so a condition must be assigned
    // before the first call. Its signature matches TimingCheck; the range checks take no argument
    // and need a wrapper.
    std::function<bool(float)> IsActiveTransitionConditionSatisfied;
    MinionTelegraphTargets m_TelegraphEffects;
    WalkerState m_CurrentState = WalkerState::APPROACHING;
    float m_UndazedSpeed = 0.0f;
    // While m_CurrentState holds DAZED it cannot also name the state to follow, hence this second
    // field.
    WalkerState m_PostDazedState = WalkerState::APPROACHING;
};

}  // namespace kvo::zeph
