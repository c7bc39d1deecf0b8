#pragma once
// The run's rules, reached through GameDataManager. The track side lays the endless track ahead
// of the character: it strings routes and segments together at random, queues the spline points
// each segment needs, moves one point onto the spline per track advance, places segment actors
// once the spline reaches their end and answers ground-height queries from the platforms the
// pattern spawner registers. The rules side forwards the player's moves to the character unless
// it is dead, turns every contact the environment reports into the hits, pick-ups and
// knock-aways of the actors involved, makes the actors the pattern spawner asks for, runs the
// boss clock and plays the endings: the boss's death or escape, its nightmare resurrection, the
// character's death with the boss's victory, and the revive.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/tween/tween.hpp"
#include "run/constants/actor_type.hpp"
#include "run/constants/lane.hpp"
#include "run/constants/minion_type.hpp"
#include "run/constants/obstacle_size.hpp"
#include "run/constants/vuzez_edir_type.hpp"
#include "run/constants/weapon_size.hpp"
#include "run/definitions/platform_data_vo.hpp"
#include "run/modules/i_ground_height_source.hpp"
#include "run/sessions/lane_target.hpp"
#include "run/track/orientation_struct.hpp"

namespace velmo {
class AbstractCommand;
class BindingEventArgs;
class BindingHelper;
class EventArgs;
}  // namespace velmo

namespace kvo::zeph {

class AbstractActor;
class Boss;
class Character;
class Pickup;
class PickupDefinition;
struct EnvironmentResetData;
class EpisodeDefinition;
class GameDataManager;
class IGameOverPrompt;
class LuckPoofManager;
class Minion;
class MinionSpawnDefinition;
class SpawnMinionManager;
class InitialSetupDefinition;
class RouteSession;
class Segment;
class SegmentSession;
class SpawnPatternManager;

class GameplayDirector : public velmo::VAbstractDisposable, public IGroundHeightSource {
public:
    using ActorsOfTypeFunction = std::function<std::vector<AbstractActor*>(ActorType)>;

    // A pickup further than this ahead of the character is not knocked away by a projectile.
    static constexpr float PICKUP_KNOCKAWAY_OFFSET_THRESHOLD = 2.5f;

    // Registers itself in GameDataManager::Instance(), whose session names the episode.
    GameplayDirector();
    ~GameplayDirector() override;

    // How placed and spawned actors become live.
    platform::Event<AbstractActor*> OnAddActorToEnvironment;
    // Raised by every rule operation with its name and the two actors (null where the rule has
    // none), before the rule acts.
    platform::Event<const char*, AbstractActor*, AbstractActor*> OnRuleDispatched;

    void SetGetActorsOfType(ActorsOfTypeFunction function) { m_GetActorsOfType = std::move(function); }
    std::vector<AbstractActor*> GetActorsOfType(ActorType type) const;

    // Extends the track until the spline is full.
    void WarmUp();
    // One track advance: the route, at most one placed segment, one spline point.
    void UpdateRoute();
    // Shifts the queued platform records with the world.
    void HandleEnvironmentReset(const EnvironmentResetData& resetData);
    // The ground height under a place of the track; 0 is the track surface. Drops the platforms
    // that ended too far behind the character.
    float GetGroundHeightAtVirtualZ(float virtualZ, Lane lane) const override;
    void HandleOnRegisterPlatformData(std::shared_ptr<PlatformDataVO> platformData);

    // The minion questions of boss attacks, answered by the minion spawner.
    Minion* SpawnMinion(const MinionSpawnDefinition& definition);
    // Fewer than the maximum live and the spawn clock ready.
    bool IsAbleToSpawnMinion() const;
    bool IsPossibleToSpawnMinionFor(MinionType type) const;
    size_t ActiveMinionCount() const;
    std::vector<Minion*> ActiveMinions() const;
    std::vector<LaneTarget> ObtainOptimalGroundLaneTargetOptions() const;
    std::vector<LaneTarget> ObtainOptimalAirLaneTargetOptions() const;
    std::vector<LaneTarget> ObtainAllOptimalLaneTargetOptions() const;
    // The luck poofs in progress.
    size_t LuckPoofCount() const { return m_LuckPoofList.size(); }

    // Hooks the character's revive and starts the episode's music.
    void Init();
    // The boss clock.
    void Update(float deltaTime);

    // The boss's death, set by the boss's damage and cleared by its reset.
    bool IsBossDead = false;
    // The character's death, set by its death and cleared by its revive.
    bool IsCharacterDead() const { return m_IsCharacterDead; }
    float BossAttackInterval() const { return m_BossAttackInterval; }
    float ElapsedBossAttackTime() const { return m_ElapsedBossAttackTime; }

    // Character intents.
    void CharacterJump();
    void CharacterStomp();
    void CharacterChangeLaneLeft();
    void CharacterChangeLaneRight();
    void CharacterFireWeapon();

    // Contact rules, by the reporting and the other actor's type.
    void MinionTakeHit(AbstractActor* minion, AbstractActor* causee);
    void BossTakeHit(AbstractActor* causee);
    void MinionTakeHitFromBoss(AbstractActor* minion);
    void CharacterTakeHitFromBoss();
    void CharacterPickup(AbstractActor* pickup);
    void BossKnockAwayPickup(AbstractActor* pickup);
    void MinionKnockAwayPickup(AbstractActor* pickup, AbstractActor* minion);
    void ProjectileKnockAwayPickup(AbstractActor* pickup, AbstractActor* projectile);
    void CharacterCollisionWithObstacle(AbstractActor* obstacle);
    void CharacterDangerCollision(AbstractActor* danger);
    void CharacterMinionCollision(AbstractActor* minion);
    void BossMinionCollision(AbstractActor* minion);
    void ObstacleMinionCollision(AbstractActor* minion, AbstractActor* obstacle);
    void DangerMinionCollision(AbstractActor* minion, AbstractActor* danger);
    void MinionMinionCollision(AbstractActor* minion, AbstractActor* other);
    void ProjectileMinionCollision(AbstractActor* minion, AbstractActor* projectile);
    void CharacterProjectileCollision(AbstractActor* projectile);
    void CharacterDeathTriggered(AbstractActor* causee);
    void BossDeathTriggered();
    // Starts the cards of the prompt preloaded on a boss death, if any, and forgets it.
    void ShowGameOver();
    // The prompt preloaded on a boss death, or null.
    const std::shared_ptr<IGameOverPrompt>& GameOverController() const { return m_GameOverController; }

    // The pattern spawner's requests; positions are virtual positions.
    void HandleOnSpawnVuzezEdirPickup(platform::Vec3 position, VuzezEdirType type, bool isLuckSpawn);
    void HandleOnSpawnWeaponPickup(platform::Vec3 position, WeaponSize size);
    void HandleOnSpawnHealthPickup(platform::Vec3 position);
    void HandleOnSpawnEnergyPickup(platform::Vec3 position);
    void HandleOnSpawnCollectablePickup(platform::Vec3 position);
    void HandleOnSpawnObstacle(platform::Vec3 position, ObstacleSize size);
    void HandleOnSpawnPlatform(platform::Vec3 position, bool isRamp);
    void HandleOnSpawnDanger(platform::Vec3 position);
    // Places the actor and makes it live.
    void SpawnActor(AbstractActor* actor, platform::Vec3 position);
    // "pickup_vuzez_edir_x1" to "_x6"; any other type throws.
    static std::string GetPickupIDForVuzezEdirType(VuzezEdirType type);

    // While a daze pickup is tracked the boss does not leave play.
    void StartTrackingDazePickup(AbstractActor* actor);
    void StopTrackingDazePickup();
    bool IsTrackingDazePickup() const { return m_DazePickupActor.get() != nullptr; }

    // Track state, for the run's readers.
    const std::shared_ptr<RouteSession>& ActiveRouteSession() const { return m_ActiveRouteSession; }
    const std::shared_ptr<SegmentSession>& LastSegmentSession() const { return m_LastSegmentSession; }
    Segment* LastSegment() const { return m_LastSegment; }
    size_t PendingSegmentCount() const { return m_PendingSegmentSessionVOs.size(); }
    size_t PlatformDataCount() const { return m_PlatformDataQueue.size(); }
    // The pattern spawner the track step drives.
    SpawnPatternManager* PatternSpawner() const { return m_SpawnPatternManager.get(); }

protected:
    void DisposeSelf() override;

private:
    void GenerateNextRoute();
    void GenerateNextRouteSection(RouteSession& route);
    void GenerateNextSegment();
    void AddPendingSegment();
    void GenerateStraightPoints(int32_t count);
    void GenerateCurvedPoints(int32_t count, float deviation);
    // Whether the queued ramps are in the order m_PlatformRampsInOrder stands for.
    bool PlatformRampsInOrder() const;
    void Dispatch(const char* operation, AbstractActor* first = nullptr, AbstractActor* second = nullptr);
    kvo::zeph::Character* Character() const;
    kvo::zeph::Boss* Boss() const;
    // A pickup of the definition, or null (logged) when the content has none.
    Pickup* SpawnPickup(const std::shared_ptr<PickupDefinition>& definition, platform::Vec3 position,
                        int32_t quantity = 1);
    void SubscribeToSpawnPatternManager(bool subscribe);
    void HandleOnBossEndingComplete(void* sender, const velmo::EventArgs& args);
    void HandleOnBossResurrectionComplete(void* sender, const velmo::EventArgs& args);
    void DisposeTransitionaryCommand();
    // The turn, the speed ramp and the ending commands.
    void DisposeEndings();
    void HandleOnCharacterRevive();
    void HandleOnLuckPoofComplete(LuckPoofManager* luckPoof);
    // The run's minion spawner, made at construction; null once it has gone.
    static SpawnMinionManager* MinionSpawner();
    void HandleDazePickupCheck(float deltaTime);
    void HandleGameSessionBinding(void* sender, const velmo::BindingEventArgs& args);

    GameDataManager* m_GameDataManager = nullptr;
    std::shared_ptr<EpisodeDefinition> m_ActiveEpisode;
    std::shared_ptr<InitialSetupDefinition> m_InitialSetup;
    std::shared_ptr<RouteSession> m_ActiveRouteSession;
    std::deque<std::shared_ptr<SegmentSession>> m_PendingSegmentSessionVOs;
    std::shared_ptr<SegmentSession> m_LastSegmentSession;
    Segment* m_LastSegment = nullptr;
    float m_LastSegmentVirtualZ = 0.0f;
    float m_LastSegmentVirtualLength = 0.0f;
    OrientationStruct m_SegmentOrientation;
    // A registered platform's ramp, kept inline so the height queries walk one array.
    struct PlatformRamp {
        kvo::zeph::Lane Lane = kvo::zeph::Lane::LEFT;
        PlatformDataVO::Point Start;
        PlatformDataVO::Point End;
    };
    // Trimmed by the height queries.
    mutable std::vector<PlatformRamp> m_PlatformDataQueue;
    // True while no ramp starts before the one ahead of it in the queue nor ends before it starts:
    // a height query may then stop at the first ramp starting past its point.
    mutable bool m_PlatformRampsInOrder = true;
    ActorsOfTypeFunction m_GetActorsOfType;

    float m_BossAttackInterval = 0.0f;
    float m_ElapsedBossAttackTime = 0.0f;
    bool m_IsCharacterDead = false;
    platform::Ref<AbstractActor> m_DazePickupActor;
    bool m_IsDazeCheckSubscribed = false;
    std::shared_ptr<velmo::BindingHelper> m_GameSessionBindings;
    std::shared_ptr<IGameOverPrompt> m_GameOverController;
    std::shared_ptr<velmo::AbstractCommand> m_BossVictoryFromKillCommand;
    std::shared_ptr<velmo::AbstractCommand> m_BossVictoryFromCharacterKillerCommand;
    std::shared_ptr<velmo::AbstractCommand> m_BossTransitionaryCommand;
    platform::tween::Sequence m_SpeedSequence;
    platform::tween::Tween m_OrientTweener;
    // The character whose revive is hooked.
    platform::Ref<kvo::zeph::Character> m_RevivingCharacter;
    std::shared_ptr<SpawnPatternManager> m_SpawnPatternManager;
    std::vector<std::shared_ptr<LuckPoofManager>> m_LuckPoofList;
};

}  // namespace kvo::zeph
