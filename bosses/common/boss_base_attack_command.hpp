#pragma once
// Base of the boss's attacks, made by the behaviour store with the attack's intensity. It runs the
// attack's phases on the boss's animation events (intro, a telegraph loop and an attack loop of
// fixed run-clock lengths, the end), calling a hook at each, owns the telegraph targets that mark
// where the attack lands and the run-clock calls the attack schedules, and completes exactly once,
// when both the attack's logic and its animation are done.
//
// An attack that does not override ExecuteActual plays a plain attack: it waits its length on the
// run clock and completes (the boss's behaviour stores use it until a world has its attacks).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bosses/common/boss_base_command.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/tween.hpp"
#include "run/constants/attack_intensity.hpp"
#include "run/constants/lane.hpp"
#include "run/sessions/lane_target.hpp"

namespace kvo::zeph {

class AbstractActor;
class BossEventActions;
class Effect;

class BossBaseAttackCommand : public BossBaseCommand {
public:
    static constexpr float PLAIN_ATTACK_DURATION = 1.5f;
    static constexpr const char* FACE_ANGRY = "Angry_Face";
    static constexpr const char* FACE_FORCE = "Force_Face";
    static constexpr const char* FACE_NORMAL = "Normal_Face";

    BossBaseAttackCommand();
    explicit BossBaseAttackCommand(AttackIntensity intensity);
    ~BossBaseAttackCommand() override;

    AttackIntensity Intensity() const { return m_Intensity; }
    // Whether a daze may not interrupt the attack now.
    virtual bool IsBossImmuneToDaze() const { return false; }

    // Set by the subclass's constructor; an empty trigger sets nothing.
    std::string IntroStartAnimationTrigger;
    std::string AttackStartAnimationTrigger;
    std::string EndStartAnimationTrigger;
    // Run-clock lengths of the two loops, copied from the intensity record.
    float TelegraphLoopDuration = 0.0f;
    float AttackLoopDuration = 0.0f;

    float ElapsedTelegraphTime() const { return m_ElapsedTelegraphTime; }
    float ElapsedAttackTime() const { return m_ElapsedAttackTime; }
    bool IsAttackLogicComplete() const { return m_IsAttackLogicComplete; }
    bool IsAttackAnimationComplete() const { return m_IsAttackAnimationComplete; }

    // Live telegraph targets of this attack; a target whose actor now carries another session
    // counts as gone.
    size_t TelegraphTargetCount() const;
    Effect* TelegraphTarget(uint32_t effectUID) const;
    bool IsTelegraphTargetSliding(uint32_t effectUID) const;
    const std::vector<uint32_t>& GameTimerIDs() const { return m_GameTimerIDs; }

protected:
    void ExecuteActual() override;

    // Starts the phase machine: listens to the boss's animation events, angry face, intro trigger.
    void BeginAttackIntro();
    // The subclass's logic is done; the command completes once the animation is done too.
    void OnBossAttackLogicComplete();
    // Remembers a run-clock call id so that disposal cancels the call; returns it.
    uint32_t RegisterGameTimerID(uint32_t id);

    // Places a telegraph target on the lane at the character's distance, travelling with it, and
    // returns its session UID (0 when no target could be placed).
    uint32_t SpawnTelegraphTarget(Lane lane, float duration, float relativeBlinkTimingThreshold);
    uint32_t SpawnTelegraphTarget(LaneTarget laneTarget, float duration, float relativeBlinkTimingThreshold);
    // Slides a live target sideways to the lane; a duration of 0 or less places it at once
    // (re-aligned with the character). An unknown id is ignored.
    void MoveTelegraphTarget(uint32_t effectUID, Lane lane, float motionDuration);

    virtual void HandleOnBossTelegraphLoopStart() {}
    virtual void HandleTelegraphLoopComplete() {}
    virtual void HandleOnSpawnProjectile() {}
    virtual void HandleOnThrowProjectile() {}
    virtual void HandleOnBossAttackLoopStart() {}
    virtual void HandleAttackLoopComplete() {}
    virtual void HandleAttackComplete() {}
    virtual void HandleOnEnableAttackCollision() {}
    virtual void HandleOnDisableAttackCollision() {}

    // Subclasses release their own resources first and call this last.
    void DisposeSelf() override;

private:
    struct HeldTelegraphTarget {
        platform::Ref<Effect> Actor;
        uint32_t SessionUID = 0;
    };

    Effect* Live(const HeldTelegraphTarget& target) const;
    void SubscribeAnimationEvents();
    void UnsubscribeAnimationEvents();
    void StopLoopClocks();
    void SetTrigger(const std::string& trigger);
    void SetFace(const char* face);
    void ApplyCompletionRule();
    void RemoveTelegraphTarget(uint32_t effectUID);
    void DisposeSlide(uint32_t effectUID);

    void HandleBossTelegraphLoopStart();
    void HandleBossAttackLoopStart();
    void HandleBossEnableAttackCollision();
    void HandleBossDisableAttackCollision();
    void HandleBossAttackComplete();
    void HandleBossSpawnProjectile();
    void HandleBossThrowProjectile();
    void HandleTelegraphTick(float deltaTime);
    void HandleAttackTick(float deltaTime);
    void HandleTelegraphTargetCulled(AbstractActor* actor);

    AttackIntensity m_Intensity = AttackIntensity::EASY;
    float m_ElapsedTelegraphTime = 0.0f;
    float m_ElapsedAttackTime = 0.0f;
    std::vector<uint32_t> m_GameTimerIDs;
    std::map<uint32_t, HeldTelegraphTarget> m_TelegraphEffects;
    std::map<uint32_t, platform::tween::Tween> m_AnimatingTelegraphEffect;
    bool m_IsAttackLogicComplete = false;
    bool m_IsAttackAnimationComplete = false;
    platform::Ref<BossEventActions> m_Relay;
    bool m_IsTelegraphTicking = false;
    bool m_IsAttackTicking = false;
};

}  // namespace kvo::zeph
