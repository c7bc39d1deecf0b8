#pragma once
// The run's rules, reached through GameDataManager. The track side lays the endless track ahead
// of the character: it strings routes and segments together at random, queues the spline points
// each segment needs, moves one point onto the spline per track advance, places segment actors
// once the spline reaches their end and answers ground-height queries from the platforms the
// pattern spawner registers. The contact and input operations are the environment's targets.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/event.hpp"
#include "run/constants/actor_type.hpp"
#include "run/constants/lane.hpp"
#include "run/constants/minion_type.hpp"
#include "run/definitions/platform_data_vo.hpp"
#include "run/modules/i_ground_height_source.hpp"
#include "run/track/orientation_struct.hpp"

namespace kvo::zeph {

class AbstractActor;
struct EnvironmentResetData;
class EpisodeDefinition;
class GameDataManager;
class InitialSetupDefinition;
class RouteSession;
class Segment;
class SegmentSession;
class SpawnPatternManager;

class GameplayDirector : public velmo::VAbstractDisposable, public IGroundHeightSource {
public:
    using ActorsOfTypeFunction = std::function<std::vector<AbstractActor*>(ActorType)>;

    // Registers itself in GameDataManager::Instance(), whose session names the episode.
    GameplayDirector();
    ~GameplayDirector() override;

    // How placed and spawned actors become live.
    platform::Event<AbstractActor*> OnAddActorToEnvironment;
    // Raised by every rule operation with its name and the two actors (null where the rule has
    // none); the rules themselves are not here yet.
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

    // The boss's death, set by the boss's damage and cleared by its reset.
    bool IsBossDead = false;
    // The character's death, read by the boss's damage.
    bool IsCharacterDead() const { return m_IsCharacterDead; }
    // Whether a minion of that kind can be spawned now. No spawner limit applies yet.
    bool IsPossibleToSpawnMinionFor(MinionType type) const;

    // Hooks the run's end-of-setup steps; the boss clock.
    void Init();
    void Update(float deltaTime);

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
    void Dispatch(const char* operation, AbstractActor* first = nullptr, AbstractActor* second = nullptr);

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
    // Trimmed by the height queries.
    mutable std::deque<std::shared_ptr<PlatformDataVO>> m_PlatformDataQueue;
    ActorsOfTypeFunction m_GetActorsOfType;
    bool m_IsCharacterDead = false;
    std::shared_ptr<SpawnPatternManager> m_SpawnPatternManager;
};

}  // namespace kvo::zeph
