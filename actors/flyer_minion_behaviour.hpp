#pragma once
// The flyer ("minion_flyer"): it hovers behind the character at jump height and, after an idle
// of 6 to 8 s, telegraphs for 2 s with a target marker sliding to the character, then fires a
// volley of three shots that drop onto the ground ahead of it. Its state clock runs on the run
// clock and carries the time left over from one state into the next.
#include <cstdint>

#include "actors/base_minion_behaviour.hpp"
#include "actors/minion_telegraph_targets.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class FlyerMinionBehaviour : public BaseMinionBehaviour {
public:
    enum class FlyerState : int32_t { IDLING = 0, TELEGRAPHING = 1, ATTACKING = 2, DEAD = 3, DAZED = 4 };

    static constexpr int32_t PROJECTILES_PER_ATTACK = 3;
    static constexpr float VERTICAL_BOBBING_MOTION_RANGE = 0.3f;
    static constexpr float VERTICAL_BOBBING_HALF_CYCLE_TIMING = 0.3f;
    static constexpr float VERTICAL_BOBBING_INITIAL_VERTICAL_OFFSET = 0.15f;
    static constexpr float ADDITIONAL_PROJECTILE_Y_OFFSET = 0.5f;
    static constexpr float ADDITIONAL_PROJECTILE_Z_OFFSET = 1.5f;
    static constexpr float GENERATE_TELEGRAPH_THRESHOLD_LOWER_BOUND = 6.0f;
    static constexpr float GENERATE_TELEGRAPH_THRESHOLD_UPPER_BOUND = 8.0f;
    static constexpr float GENERATE_PROJECTILE_THRESHOLD = 2.0f;
    static constexpr float GENERATE_PROJECTILE_BASE_DELAY_INTERVAL = 0.075f;
    static constexpr float GENERATE_PROJECTILE_DELAY_TIMING_OFFSET_RANGE = 0.025f;
    static constexpr float GENERATE_PROJECTILE_MIN_INTERVAL = 0.05f;
    static constexpr float GENERATE_PROJECTILE_MAX_INTERVAL = 0.1f;
    static constexpr float TELEGRAPH_TARGET_DURATION = 2.5f;
    static constexpr float RELATIVE_TELEGRAPH_BLINKING_THRESHOLD = 0.65f;
    static constexpr float GET_HURT_FACE_DURATION = 1.0f;

    static constexpr const char* PROJECTILE_ID = "projectile_flyer_minion_shot";
    static constexpr const char* WIND_UP_SFX = "FlyerAttackWindUp.asset";
    static constexpr const char* ATTACK_SFX = "FlyerAttack.asset";
    static constexpr const char* CHARGE_FACE = "Charge_Face";

    explicit FlyerMinionBehaviour(kvo::zeph::Minion* minion);
    ~FlyerMinionBehaviour() override;

    void Init() override;
    void Update(float deltaTime) override;
    void ReactToCharacterTakeHitFromMinion() override;
    void TakeHitFromCharacterWeapon(Weapon* weapon) override;

    FlyerState CurrentState() const { return m_CurrentState; }
    int32_t ProjectilesGenerated() const { return m_ProjectilesGenerated; }
    float ElapsedTime() const { return m_ElapsedTime; }
    float ActiveTimeThreshold() const { return m_ActiveTimeThreshold; }
    const MinionTelegraphTargets& TelegraphTargets() const { return m_TelegraphEffects; }

protected:
    void DisposeSelf() override;
    void InternalHandleEnterDazedState() override;
    void InternalHandleExitDazedState() override;

private:
    void SetInitialState();
    void GenerateTelegraphThreshold();
    void GenerateProjectileThreshold();
    void TransitionState();
    void SpawnTelegraph();
    void SpawnProjectile();
    void SetToDazedSpeed();
    void OnHandleDeathDetected();
    void StartBob();
    float LaneOffsetOfFlyer() const;
    static void DisposeSequence(platform::tween::Sequence& sequence);

    platform::tween::Sequence m_BobIdleSequence;
    platform::tween::Sequence m_HitCharacterReactionSequence;
    platform::tween::Sequence m_TakeDamageWhileFlyingSequence;
    int32_t m_ProjectilesGenerated = 0;
    float m_ElapsedTime = 0.0f;
    float m_ActiveTimeThreshold = 0.0f;
    float m_UndazedSpeed = 0.0f;
    MinionTelegraphTargets m_TelegraphEffects;
    FlyerState m_CurrentState = FlyerState::IDLING;
};

}  // namespace kvo::zeph
