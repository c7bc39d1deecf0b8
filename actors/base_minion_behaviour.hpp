#pragma once
// What the minion kinds share: hit points and the take-hit rules, death by damage (a short
// slow-down, then a poof) and by the boss (knocked off the track), following another minion's
// speed, the daze status, the idle sound and the game-over poof.
#include <cstdint>
#include <functional>
#include <vector>

#include "actors/minion_move_state.hpp"
#include "actors/pooled_actor_ref.hpp"
#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "platform/tween/sequence.hpp"

namespace velmo::engine_audio {
class EngineAudioSourceAdapter;
}

namespace kvo::zeph {

class Bomb;
class Boss;
class Character;
class Danger;
class Effect;
class Minion;
class MinionSession;
class Obstacle;
class Projectile;
class Weapon;

class BaseMinionBehaviour : public velmo::VAbstractDisposable {
public:
    static constexpr float MAX_SFX_VOLUME = 1.0f;
    static constexpr float MIN_DISTANCE_FOR_SFX = 15.0f;
    static constexpr float MAX_DISTANCE_FOR_SFX = 60.0f;
    static constexpr float KNOCK_AWAY_MIN_SPEED_MULT = 1.5f;
    static constexpr float KNOCK_AWAY_MAX_SPEED_MULT = 2.5f;
    static constexpr float KNOCK_AWAY_ROLL_PER_UNIT = 30.0f;
    static constexpr float KNOCK_AWAY_MAX_ROLL_OFFSET = 20.0f;
    static constexpr float KNOCK_AWAY_DEGREES_PER_SECOND = 1080.0f;
    static constexpr float KNOCK_AWAY_FLY_DISTANCE = 20.0f;
    static constexpr float KNOCK_AWAY_FLY_TIME = 3.0f;
    static constexpr float KNOCK_AWAY_FLY_MIN_ANGLE = 3.0f;
    static constexpr float DAZED_ANIMATION_SPEED = 0.7f;

    static constexpr float DEATH_SPEED_TIME = 0.25f;
    static constexpr float DEATH_WAIT_TIME = 0.5f;
    static constexpr float HIT_FLASH_DURATION = 0.3f;
    static constexpr int32_t HIT_FLASH_COUNT = 2;
    static constexpr float HIT_FLASH_FADE = 0.15f;
    static constexpr float MOVE_AROUND_DEAD_MINION_VELOCITY = 6.25f;
    static constexpr float IDLE_VOLUME_MAX_DISTANCE = 40.0f;
    static constexpr float IDLE_VOLUME_MIN = 0.25f;
    static constexpr float IDLE_VOLUME_ATTENUATION = 1.5f;

    static constexpr float KNOCKBACK_SLOW_TIME = 0.1f;
    static constexpr float KNOCKBACK_RECOVER_TIME = 0.25f;
    static constexpr float KNOCKBACK_SPEED = 0.0f;
    static constexpr float KNOCKBACK_HOLD_TIME = 0.5f;

    static constexpr const char* POOF_EFFECT_ID = "effect_poof";
    static constexpr const char* REWARD_EFFECT_ID = "effect_minion_reward_indicator";
    static constexpr const char* IDLE_SFX = "MinionIdle.asset";
    static constexpr const char* FLYER_IDLE_SFX = "FlyerIdle.asset";
    static constexpr const char* TAKE_HIT_SFX = "MinionTakeHit.asset";
    static constexpr const char* DEATH_SFX = "MinionDeath.asset";
    static constexpr const char* KNOCK_AWAY_SFX = "PickUpKnockAway.asset";
    static constexpr const char* ATTACK_SFX = "MinionAttack.asset";

    static constexpr const char* NORMAL_FACE = "Normal_Face";
    static constexpr const char* HURT_FACE = "Hurt_Face";
    static constexpr const char* DAZED_FACE = "Dazed_Face";
    static constexpr const char* DEAD_FACE = "Dead_Face";

    // Raised once, at either death.
    platform::Event<> OnMinionDeath;

    explicit BaseMinionBehaviour(kvo::zeph::Minion* minion);
    ~BaseMinionBehaviour() override;

    kvo::zeph::Minion* Minion() const { return m_Minion; }
    MinionSession* Session() const;

    virtual void Init();
    virtual void Update(float deltaTime);

    // The minion has just hurt the character.
    virtual void ReactToCharacterTakeHitFromMinion();
    virtual void TakeHitFromBoss(Boss* boss);
    virtual void TakeHitFromDanger(Danger* danger);
    virtual void TakeHitFromProjectile(Projectile* projectile);
    virtual void TakeHitFromObstacle(Obstacle* obstacle);
    virtual void TakeHitFromCharacterStomp(Character* character);
    virtual void TakeHitFromCharacterJump(Character* character);
    virtual void TakeHitFromCharacterWeapon(Weapon* weapon);
    virtual void TakeHitFromBomb(Bomb* bomb);
    virtual void TakeHitFromBombSplash(int32_t damage);
    virtual void TakeHitFromJumperMinion();

    void EnterDazedState();
    void ExitDazedState();
    void TakeHit(int32_t damage, bool isSourcePlayer);
    void TakeKillingBlowHit();
    // No hit points left.
    bool CheckForDeath() const;
    void HandleDeathByDamage();
    void HandleDeathByBoss(Boss* boss);
    void HandleGeneralDeath();
    void HandleOnDeathSpeedComplete();
    void MoveAroundDeadMinion(kvo::zeph::Minion* deadMinion);
    void HandleOnGameOver();
    void PlayNextIdleSound();
    void DisposeIdleAudio();
    void ClearMinionsMatchingMySpeed();
    void DisposeTweens();
    void HandleOnSpeedTweenComplete();

    kvo::zeph::MinionMoveState MinionMoveState() const { return m_MinionMoveState; }
    void SetMinionMoveState(kvo::zeph::MinionMoveState state) { m_MinionMoveState = state; }
    // The leader, or null once it has left play or carries another session.
    kvo::zeph::Minion* MatchSpeedToMinion() const { return m_MatchSpeedToMinion.get(); }
    // Null also restores the own speed.
    void SetMatchSpeedToMinion(kvo::zeph::Minion* leader);
    // The director appends the followers it pairs with this one.
    std::vector<PooledActorRef<kvo::zeph::Minion>>& MinionsMatchingMySpeed() {
        return m_MinionsMatchingMySpeed;
    }
    float OriginalSpeed() const { return m_OriginalSpeed; }
    bool WasKilledByPlayer() const { return m_WasKilledByPlayer; }
    bool HasBeenKnockedAway() const { return m_HasBeenKnockedAway; }
    velmo::engine_audio::EngineAudioSourceAdapter* IdleAudio() const { return m_IdleAudio.get(); }

protected:
    void DisposeSelf() override;
    virtual void InternalHandleEnterDazedState() = 0;
    virtual void InternalHandleExitDazedState() = 0;

    // The run's character, or null.
    Character* RunCharacter() const;
    // Its speed, 0 without one.
    float CharacterSpeed() const;
    void SetSpeed(float speed);
    float Speed() const;
    // Places an effect of the content at the minion's virtual position with its speed; null when
    // the run has no such effect.
    Effect* PlaceEffect(const char* effectID) const;
    // A sound of the run's effects once, at full volume.
    static void PlaySFX(const char* cueKey);
    void SetTrigger(const char* trigger) const;
    void ChangeFace(const char* face) const;
    void ChangeFaceHold(const char* face, float holdTime, const char* afterHoldFace) const;
    // A boolean of the face animator.
    void SetFaceBool(const char* name, bool value) const;
    // The speed down to tempSpeed, held, then back up to the original speed, on the run clock.
    platform::tween::Sequence StartSpeedKnockback(float tempSpeed, float tempSpeedDuration,
                                                  std::function<void()> onComplete);

private:
    void HandleIdleAudioComplete();
    void PlayPoof() const;
    void DisposeDeathSpeed();
    void DisposeKnockAway();

    platform::tween::Sequence m_DeathSpeed;
    kvo::zeph::MinionMoveState m_MinionMoveState = kvo::zeph::MinionMoveState::NORMAL;
    std::vector<PooledActorRef<kvo::zeph::Minion>> m_MinionsMatchingMySpeed;
    PooledActorRef<kvo::zeph::Minion> m_MatchSpeedToMinion;
    float m_OriginalSpeed = 0.0f;
    platform::tween::Sequence m_KnockAwaySequence;
    bool m_HasBeenKnockedAway = false;
    bool m_WasKilledByPlayer = false;
    platform::Ref<velmo::engine_audio::EngineAudioSourceAdapter> m_IdleAudio;
    kvo::zeph::Minion* m_Minion = nullptr;
};

}  // namespace kvo::zeph
