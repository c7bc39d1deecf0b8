#pragma once
// The stage's boss. It stands a set distance behind the character and keeps it every frame; it
// owns its play state, its anger with the hit-point thresholds at which it leaves play, the
// hand-off to the obstacle modes while out of play, the resets after a revive and in nightmare
// mode, and the one-shot behaviour commands its world's behaviour store makes from the ids of its
// content. The director drives it; the commands call back into it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "actors/abstract_actor.hpp"
#include "framework/core/event_handler_extensions.hpp"
#include "framework/data/binding_helper.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "run/constants/boss_type.hpp"
#include "run/constants/minion_type.hpp"
#include "run/constants/obstacle_mode_type.hpp"
#include "run/constants/weapon_size.hpp"
#include "run/definitions/boss_definition.hpp"
#include "run/sessions/boss_state.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace velmo::engine_audio {
class EngineAudioSourceAdapter;
}

namespace kvo::zeph {

class AbstractBossBehaviourStore;
class Bomb;
class BossBaseAttackCommand;
class BossBaseCommand;
class BossBaseDeathCommand;
class BossBaseVictoryFromKillCommand;
class BossCollisionRig;
class BossEventActions;
class BossExitCommand;
class BossFaceAnimation;
class BossObstacleModeCommand;
class BossSession;
class StarParticles;
class StatusEffectParticles;
class Weapon;

enum class BossBehaviourState : int32_t {
    NONE = 0,
    ATTACKING = 1,
    ENTERING = 2,
    EXITING = 3,
    TAKING_HIT_WHILE_IDLE = 4,
    ANGRY_WHILE_IDLE = 5
};

enum class BossAngerState : int32_t { LIGHT = 0, MEDIUM = 1, HEAVY = 2 };

class Boss : public AbstractActor {
public:
    enum class LastActiveCommand : int32_t { None = 0, Attack = 1, Entrance = 2, Exit = 3, Obstacle = 4 };

    using StoreFactory = std::function<std::shared_ptr<AbstractBossBehaviourStore>(const BossDefinition&)>;

    static constexpr const char* BODY_TAG = "Boss_Body";
    static constexpr const char* FACE_TAG = "Boss_Face";
    static constexpr float BENCHED_VIRTUAL_Y = 100000.0f;
    static constexpr float RESSURECTION_DURATION = 3.0f;
    // The lowest virtual Z the boss keeps: at 0 or below an actor is culled.
    static constexpr float MIN_VIRTUAL_Z = 0.01f;
    static constexpr float FIRST_EXIT_HIT_POINT_FRACTION = 0.66f;
    static constexpr float SECOND_EXIT_HIT_POINT_FRACTION = 0.33f;
    static constexpr const char* NO_OBSTACLE_MODE_OPTIONS = "No obstacle mode options specified.";
    static constexpr const char* SPAWN_MINIONS_ATTACK_ID = "boss_attack_spawn_minions";
    static constexpr const char* BOMB_EXPLOSION_SFX = "AbilityBombExplosion.asset";
    static constexpr const char* HIT_EFFECT_ID = "effect_boss_hit";
    static constexpr float DAZED_ANIMATION_SPEED = 0.7f;
    static constexpr float DAZED_MOVE_TO_CENTRE_DURATION = 2.0f;

    // The cues the boss and its event sounds play, for the run's audio library.
    static const std::vector<std::string>& AudioCueKeys();
    // The held loop of a dazed boss; a type outside the four throws std::invalid_argument
    // naming it.
    static const char* DazedLoopCue(BossType type);

    // Boss id → the maker of its world's behaviour store; the maker runs the store's Create.
    static const std::map<std::string, StoreFactory>& BEHAVIOUR_STORE_MAPPING();
    // Puts a world's store in place of the one its boss id has.
    static void RegisterBehaviourStore(const std::string& bossID, StoreFactory factory);
    // A store for a boss id from the mapping; an unknown id throws std::invalid_argument naming it.
    static std::shared_ptr<AbstractBossBehaviourStore> CreateBehaviourStore(const BossDefinition& definition);

    // The exit threshold of an anger for a total: LIGHT round(total × 0.66f), MEDIUM
    // round(total × 0.33f), in 32-bit floats with halves to even; HEAVY the smallest int32.
    static int32_t ExitPlayHitPointThreshold(BossAngerState anger, int32_t totalHitPoints);

    Boss();
    ~Boss() override;

    // The yaw pivot of the body, set by the template.
    platform::Ref<platform::Transform> Orientation;

    platform::Event<> OnCharacterDeathByObstacleComplete;
    platform::Event<> OnCharacterDeathByBossComplete;
    platform::Event<> OnBossDeathTriggered;
    platform::Event<> OnBossResetTriggered;

    ActorType Type() const override { return ActorType::BOSS; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->EnvironmentRoot.get() : nullptr;
    }

    // Benched, LIGHT, asked to enter, with the run's two obstacle modes chosen. An unknown boss
    // id, a store without an obstacle-mode factory, an entrance or exit id the store does not
    // know, or two weapon spawn slots of one name throw std::invalid_argument before the boss
    // changes anything of its own.
    void InitFromPool(std::shared_ptr<AbstractActorSession> session) override;
    void ResetToPool() override;
    // After the base update: follows the character, or glides back over 3 s after a reset.
    void UpdateSelf(float deltaTime) override;

    // Director.
    void EnterIntoPlay();
    // One turn: a secondary attack (by the stage's chance) followed by a primary one, or a
    // primary one alone. An attack the store refuses to build throws and leaves the boss idle.
    void Attack();
    void ExitFromPlay();
    // The weapon culls, its impact cue plays, its damage applies and the boss winces by its size.
    void TakeHit(Weapon* weapon);
    // The bomb's own damage.
    void TakeHitFromBomb(Bomb* bomb);
    // A direct bomb hit of the given damage: explosion cue, strong shake, a large wince.
    void TakeHitFromBomb(AbstractActor* bomb, int32_t damage);
    void TakeHitFromBombSplash(int32_t damage);
    // Damage bookkeeping: nothing after the character's death or once the boss is dead or dying;
    // otherwise the flash and the hit effect, at 0 hit points OnBossDeathTriggered (once), at or
    // below the exit threshold the ask to leave play. False when nothing was applied.
    bool ApplyDamage(int32_t damage);
    void ReactToCharacterTakeHit() {}

    // Ending commands, not yet executed; none when the store has no such factory.
    std::shared_ptr<BossBaseCommand> GetRunawayCommand() const;
    std::shared_ptr<BossBaseDeathCommand> GetDeathCommand() const;
    std::shared_ptr<BossBaseCommand> GetResurrectionCommand() const;
    // Clears the running attack first.
    std::shared_ptr<BossBaseVictoryFromKillCommand> GetVictoryFromKillCommand();

    void CharacterPreDeathByBoss();
    void CharacterPreDeathByObstacle();
    void CharacterDeathByBoss();
    void CharacterDeathByObstacle();
    void PreDeathByCharacter();
    void DeathByCharacter();
    void Death();

    void ResetForRevive();
    void Reset();
    void ResetForNightmareMode();

    // Disposes the running attack, entrance and exit (recorded in that order, the last wins) and
    // records a running obstacle mode; behaviour NONE.
    void ClearPatterns();
    void ClearAttackPattern();

    void AttemptPauseObstacleMode();
    void ResumeObstacleMode();

    // Not dazed yet, in play, and no attack running that is immune to it.
    bool CanBeDazed() const;
    void EnterDazedState();
    void ExitDazedState();
    void StopCameraShake();

    // One of the options the director can spawn now, or none.
    std::optional<MinionType> SelectMinionToSpawn() const;
    // Every kind the run may spawn: both obstacle modes' and the three legs' options.
    std::set<MinionType> UseableMinionsForGameSession() const;
    // An empty list gets WALKERS (with a warning); the list handed in is not changed.
    static ObstacleModeType SelectObstacleMode(const std::vector<ObstacleModeType>& options);

    // The transform of the weapon spawn slot of that name; an unknown name throws
    // std::out_of_range naming it.
    platform::Transform* GetWeaponSpawnTransformByID(const std::string& id) const;

    kvo::zeph::BossSession* BossSession() const;
    BossFaceAnimation* FaceAnimation() const { return m_FaceAnimation.get(); }
    kvo::zeph::StarParticles* StarParticles() const { return m_StarParticles.get(); }
    kvo::zeph::BossCollisionRig* BossCollisionRig() const { return m_BossCollisionRig.get(); }
    BossEventActions* AnimationEvents() const { return m_AnimationEvents.get(); }
    const std::shared_ptr<AbstractBossBehaviourStore>& BehaviourDataStore() const {
        return m_BehaviourDataStore;
    }

    BossBehaviourState BehaviourState() const { return m_BehaviourState; }
    BossAngerState AngerState() const { return m_AngerState; }
    // Recomputes the exit threshold.
    void SetAngerState(BossAngerState anger);
    int32_t ExitPlayHitPointThreshold() const { return m_ExitPlayHitPointThreshold; }
    LastActiveCommand LastActive() const { return m_LastActiveCommand; }
    std::optional<ObstacleModeType> ActiveObstacleMode() const { return m_ActiveObstacleMode; }
    // Tests place the boss in an obstacle phase without playing its exit.
    void SetActiveObstacleMode(std::optional<ObstacleModeType> mode) { m_ActiveObstacleMode = mode; }
    ObstacleModeType FirstTransitionObstacleMode() const { return m_FirstTransitionObstacleMode; }
    ObstacleModeType SecondTransitionObstacleMode() const { return m_SecondTransitionObstacleMode; }
    const std::vector<MinionType>& MinionOptions() const { return m_MinionOptions; }
    const BossDefinition::PatternList& PrimaryBossAttacks() const;
    const BossDefinition::PatternList& SecondaryBossAttacks() const;

    bool IsDazed() const { return m_IsDazed; }
    bool ShouldEnterPlay() const { return m_ShouldEnterPlay; }
    bool ShouldExitPlay() const { return m_ShouldExitPlay; }
    bool IsBossInPlay() const;

    float VirtualZDistanceToCharacter() const { return m_VirtualZDistanceToCharacter; }
    void SetVirtualZDistanceToCharacter(float value) {
        if (value != m_VirtualZDistanceToCharacter) m_VirtualZDistanceToCharacter = value;
    }
    float VirtualZDistanceProjectileRange() const { return m_ThresholdProjectileRange; }

    // The running commands, or null.
    BossBaseAttackCommand* AttackPattern() const { return m_AttackPattern.get(); }
    BossBaseCommand* EntrancePattern() const { return m_EntrancePattern.get(); }
    BossExitCommand* ExitPattern() const { return m_ExitPattern.get(); }
    BossObstacleModeCommand* ObstacleModeCommand() const { return m_ObstacleModeCommand.get(); }

protected:
    void DisposeSelf() override;

private:
    void SetState(BossState state);
    void UpdateExitPlayHitPointThreshold();
    void UpdateAttackAndMinionOptions();
    void StartObstacleMode();
    bool ShouldGenerateSecondaryAttack() const;
    // The list without the spawn-minions attack while no minion can spawn.
    std::vector<const BossBehaviourPatternDefinition*> ValidAttacks(
        const BossDefinition::PatternList& list) const;
    void GenerateSecondaryAttack();
    void GeneratePrimaryAttack();
    void GenerateAttack(const BossBehaviourPatternDefinition& pattern,
                        void (Boss::*onComplete)(void*, const velmo::EventArgs&));
    void DetachAttack(BossBaseAttackCommand& command);
    void ReactToDamage(WeaponSize size);
    // Tries the daze while the run's active ability is the daze.
    void AttemptDazeFromActiveAbility();
    void DisposeMoveBackToCentreLane();
    void ReleaseDazeSFX();
    void SetFace(const char* trigger);
    void UnsubscribeRelay();
    void UnsubscribeGameSession();

    void HandleOnShouldAddActor(AbstractActor* actor);
    void HandleOnEntranceComplete(void* sender, const velmo::EventArgs& args);
    void HandleOnBossPlayOutComplete();
    void HandleOnExitComplete(void* sender, const velmo::EventArgs& args);
    void HandleOnObstacleModeComplete(void* sender, const velmo::EventArgs& args);
    void HandleOnSecondaryAttackComplete(void* sender, const velmo::EventArgs& args);
    void HandleOnPrimaryAttackComplete(void* sender, const velmo::EventArgs& args);
    void HandleOnGetHitStart();
    void HandleOnGetHitComplete();
    void HandleOnGetAngryStart();
    void HandleOnGetAngryComplete();
    void HandleOnStopMoving();
    void HandleOnGameSessionPropertyChanged(void* sender, const velmo::BindingEventArgs& args);

    std::shared_ptr<AbstractBossBehaviourStore> m_BehaviourDataStore;
    platform::Ref<kvo::zeph::BossCollisionRig> m_BossCollisionRig;
    platform::Ref<BossEventActions> m_AnimationEvents;
    platform::Ref<BossFaceAnimation> m_FaceAnimation;
    platform::Ref<kvo::zeph::StarParticles> m_StarParticles;
    platform::Ref<StatusEffectParticles> m_StatusEffectParticles;
    std::map<std::string, platform::Ref<platform::Transform>> m_WeaponSpawnTransforms;
    std::shared_ptr<velmo::BindingHelper> m_GameSessionBindings;

    BossBehaviourState m_BehaviourState = BossBehaviourState::NONE;
    BossAngerState m_AngerState = BossAngerState::LIGHT;
    int32_t m_ExitPlayHitPointThreshold = 0;
    bool m_IsDazed = false;
    bool m_ShouldEnterPlay = false;
    bool m_ShouldExitPlay = false;
    LastActiveCommand m_LastActiveCommand = LastActiveCommand::None;
    int32_t m_LastBossAttackIndex = -1;
    int32_t m_AngryCameraShakeID = -1;
    velmo::engine_audio::EngineAudioSourceAdapter* m_DazeSFX = nullptr;
    platform::tween::Sequence m_MoveBackToCentreLaneSequence;

    std::shared_ptr<BossBaseAttackCommand> m_AttackPattern;
    std::shared_ptr<BossBaseCommand> m_EntrancePattern;
    std::shared_ptr<BossExitCommand> m_ExitPattern;
    std::shared_ptr<BossObstacleModeCommand> m_ObstacleModeCommand;

    float m_VirtualZDistanceToCharacter = 0.0f;
    float m_ThresholdProjectileRange = 0.0f;
    const BossDefinition::PatternList* m_PrimaryBossAttacks = nullptr;
    const BossDefinition::PatternList* m_SecondaryBossAttacks = nullptr;
    std::vector<MinionType> m_MinionOptions;
    ObstacleModeType m_FirstTransitionObstacleMode = ObstacleModeType::WALKERS;
    ObstacleModeType m_SecondTransitionObstacleMode = ObstacleModeType::WALKERS;
    std::optional<ObstacleModeType> m_ActiveObstacleMode;
    float m_RessurectionDeltaCounter = 0.0f;
    float m_RessurectionStartingDistanceToCharacter = 0.0f;
};

}  // namespace kvo::zeph
