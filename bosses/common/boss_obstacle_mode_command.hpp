#pragma once
// The obstacle phase while the boss is out of play: a portal in the middle lane, at the boss's
// distance behind the character, sends out waves of minions, and the phase ends once no wave is
// left to start and every minion it waits for (its own and those left from the fight) has gone.
// A character who keeps to one lane too long in a walkers, jumpers or simple-flyers phase gets a
// target on that lane and a barrel dropped onto it. The boss pauses the phase when the character
// dies and resumes it after a revive.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/pooled_actor_ref.hpp"
#include "bosses/common/boss_base_command.hpp"
#include "platform/tween/sequence.hpp"
#include "run/constants/lane.hpp"
#include "run/constants/minion_type.hpp"

namespace kvo::zeph {

class AbstractActor;
class BossTelegraphTargetEffect;
class Character;
class Effect;
class GameActor;
class Minion;
class MinionSpawnerEffect;
class ObstacleModeMinionPortalSpawnController;

class BossObstacleModeCommand : public BossBaseCommand {
public:
    static constexpr float MINION_WAVE_CHECK_INTERVAL = 0.3125f;
    static constexpr float MINION_SPAWN_INTERVAL = 1.0f;
    static constexpr float PORTAL_HEIGHT = 4.0f;
    static constexpr float PORTAL_SCALE = 4.0f;
    static constexpr float SPAWNING_PULSE_DURATION = 1.0f;
    static constexpr float DAMAGED_PULSE_DURATION = 0.25f;
    static constexpr float TELEGRAPH_DURATION = 2.0f;
    static constexpr float TELEGRAPH_BLINK_THRESHOLD = 0.6f;
    static constexpr float BARREL_HEIGHT = 12.5f;
    static constexpr float BARREL_DISTANCE_BEHIND_CHARACTER = 10.0f;
    static constexpr float BARREL_SPEED_FACTOR = 3.0f;
    static constexpr const char* MINION_SPAWNER_EFFECT_ID = "effect_minion_spawner";

    // Copies the deterrent values, adopts the minions alive now and decides the barrel mode by
    // the boss's obstacle mode. A barrel mode for an unknown boss id throws before anything is
    // subscribed.
    BossObstacleModeCommand();
    ~BossObstacleModeCommand() override;

    // Pauses (false) and resumes (true) the phase's clocks; minions and barrels already out go on.
    void ToggleObstacleModeExecution(bool isExecuting);
    bool IsExecutionPaused() const { return m_IsPaused; }

    size_t ActiveMinionCount() const { return m_ActiveMinions.size(); }
    size_t ActiveSpawnControllerCount() const { return m_ActiveSpawnControllers.size(); }
    size_t TelegraphEffectCount() const { return m_TelegraphEffects.size(); }
    int32_t MinionWaveCount() const { return m_MinionWaveCount; }
    int32_t MinionWaveSize() const { return m_MinionWaveSize; }
    bool IsProjectileMode() const { return m_isProjectileMode; }
    const std::string& ProjectileID() const { return m_ProjectileID; }
    float SpawnProjectileInterval() const { return m_SpawnProjectileInterval; }
    Effect* MinionSpawnerEffectActor() const;
    kvo::zeph::MinionSpawnerEffect* MinionSpawnerEffect() const;

protected:
    // A boss anger other than MEDIUM or HEAVY throws std::invalid_argument naming it, before
    // anything starts.
    void ExecuteActual() override;
    void CompleteCommand() override;
    void DisposeSelf() override;

private:
    struct TrackedMinion {
        Minion* Key = nullptr;
        platform::Ref<Minion> Actor;
        uint32_t SessionUID = 0;
    };
    struct TrackedTarget {
        PooledActorRef<Effect> Actor;
        platform::Ref<Effect> Subscribed;
        platform::Ref<BossTelegraphTargetEffect> Target;
    };

    void CreatePortal();
    void SubscribeToTimer(bool subscribe);
    void HandleOnDeltaTime(float deltaTime);
    void OnCharacterLaneChangeDetected();
    void SpawnMinions();
    void SpawnMinion(std::optional<MinionType> type);
    void TrackMinion(Minion* minion);
    void UntrackMinion(Minion* minion);
    void DropGoneMinions();
    void HandleOnMinionDeath(Minion* minion);
    void HandleOnAnimateInFromPortalComplete(ObstacleModeMinionPortalSpawnController* controller);
    void SpawnTelegraphTarget();
    void HandleOnRotationComplete(BossTelegraphTargetEffect* target);
    void HandleOnTelegraphCulled(AbstractActor* actor);
    void ForgetTarget(size_t index);
    void GenerateProjectile();
    void DisposeMinionSpawnSequence();
    float CharacterSpeed() const;
    float LaneOffset(Lane lane) const;

    int32_t m_MinionWaveSize = 0;
    int32_t m_MinionWaveCount = 0;
    std::vector<TrackedMinion> m_ActiveMinions;
    std::vector<std::shared_ptr<ObstacleModeMinionPortalSpawnController>> m_ActiveSpawnControllers;
    float m_DeltaTimeMinionAccumulator = 0.0f;
    float m_DeltaTimeProjectileAccumulator = 0.0f;
    float m_ObstacleModeExploitDeterrentThreshold = 0.0f;
    float m_ObstacleModeExploitDeterrentInterval = 0.0f;
    float m_SpawnProjectileInterval = 0.0f;
    bool m_isProjectileMode = false;
    std::string m_ProjectileID;
    Lane m_TargetedLane = Lane::MIDDLE;
    std::vector<TrackedTarget> m_TelegraphEffects;
    bool m_IsExecuting = false;
    bool m_IsPaused = false;
    bool m_HasStarted = false;
    bool m_IsSubscribedToTimer = false;
    platform::tween::Sequence m_MinionSpawnSequence;
    PooledActorRef<Effect> m_MinionSpawnerEffect;
    platform::Ref<kvo::zeph::Character> m_Character;
};

}  // namespace kvo::zeph
