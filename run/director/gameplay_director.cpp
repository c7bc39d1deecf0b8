#include "run/director/gameplay_director.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "actors/character.hpp"
#include "actors/environment_reset_data.hpp"
#include "actors/segment.hpp"
#include "framework/util/random_util.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/math/math_util.hpp"
#include "run/definitions/difficulty_scaling.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/definitions/route_definition.hpp"
#include "run/definitions/segment_definition.hpp"
#include "run/definitions/stage_definition.hpp"
#include "run/modules/bend_geometry_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/route_session.hpp"
#include "run/sessions/segment_session.hpp"
#include "run/spawning/luck_poof_manager.hpp"
#include "run/spawning/spawn_minion_manager.hpp"
#include "run/spawning/spawn_pattern_manager.hpp"
#include "run/track/environment_spline.hpp"

namespace kvo::zeph {

namespace {
constexpr float DEGREES_TO_RADIANS = 0.017453292f;
// Platforms that ended this many projectile ranges behind the character are dropped.
constexpr float PLATFORM_EXPIRY_RANGES = 1.25f;

template <typename T>
const T& RandomEntry(const std::vector<T>& list) {
    return list[size_t(platform::random().range(0, int(list.size())))];
}

const char* SetName(int set) {
    static constexpr const char* NAMES[] = {"entry", "body", "exit"};
    return NAMES[set];
}
}  // namespace

GameplayDirector::GameplayDirector() : m_GameDataManager(GameDataManager::Instance()) {
    if (!m_GameDataManager || !m_GameDataManager->GameSession)
        throw std::logic_error("[GameplayDirector] - The run registry has no session.");
    const std::shared_ptr<GameSession>& session = m_GameDataManager->GameSession;
    if (session->EpisodeSession) m_ActiveEpisode = session->EpisodeSession->Definition;
    if (session->Definition) m_InitialSetup = session->Definition->InitialSetup;
    if (!m_ActiveEpisode || !m_InitialSetup)
        throw std::logic_error("[GameplayDirector] - The run's session names no episode or initial setup.");
    m_SpawnPatternManager = std::make_shared<SpawnPatternManager>();
    SubscribeToSpawnPatternManager(true);
    SpawnMinionManager::Instance();
    const std::shared_ptr<StageDefinition>& stage = session->EpisodeSession->StageDefinition;
    m_BossAttackInterval =
        (stage ? stage->BossAttackInterval : 0.0f) * DifficultyScaling::BossAttackInterval();
    // Full: the first attack comes on the first idle frame in play.
    m_ElapsedBossAttackTime = m_BossAttackInterval;
}

void GameplayDirector::SubscribeToSpawnPatternManager(bool subscribe) {
    SpawnPatternManager& spawner = *m_SpawnPatternManager;
    const auto hook = [this, subscribe](auto& event, auto handler) {
        if (subscribe)
            event.add(this, handler);
        else
            event.remove(this, handler);
    };
    hook(spawner.OnSpawnVuzezEdirPickup, &GameplayDirector::HandleOnSpawnVuzezEdirPickup);
    hook(spawner.OnSpawnWeaponPickup, &GameplayDirector::HandleOnSpawnWeaponPickup);
    hook(spawner.OnSpawnHealthPickup, &GameplayDirector::HandleOnSpawnHealthPickup);
    hook(spawner.OnSpawnEnergyPickup, &GameplayDirector::HandleOnSpawnEnergyPickup);
    hook(spawner.OnSpawnCollectablePickup, &GameplayDirector::HandleOnSpawnCollectablePickup);
    hook(spawner.OnSpawnObstacle, &GameplayDirector::HandleOnSpawnObstacle);
    hook(spawner.OnSpawnPlatform, &GameplayDirector::HandleOnSpawnPlatform);
    hook(spawner.OnSpawnDanger, &GameplayDirector::HandleOnSpawnDanger);
    hook(spawner.OnRegisterPlatformData, &GameplayDirector::HandleOnRegisterPlatformData);
}

GameplayDirector::~GameplayDirector() = default;

std::vector<AbstractActor*> GameplayDirector::GetActorsOfType(ActorType type) const {
    return m_GetActorsOfType ? m_GetActorsOfType(type) : std::vector<AbstractActor*>{};
}

void GameplayDirector::WarmUp() {
    const std::shared_ptr<EnvironmentSpline>& spline = m_GameDataManager->Spline;
    while (spline->Length() < m_InitialSetup->TotalSplineVirtualZLength) UpdateRoute();
}

void GameplayDirector::UpdateRoute() {
    EnvironmentSpline& spline = *m_GameDataManager->Spline;
    if (!m_ActiveRouteSession) GenerateNextRoute();
    if (m_PendingSegmentSessionVOs.empty()) {
        GenerateNextSegment();
    } else {
        float end = m_PendingSegmentSessionVOs.front()->Definition()->VirtualLength;
        if (m_LastSegment) end += m_LastSegmentVirtualZ + m_LastSegmentVirtualLength;
        if (end <= spline.UsableLength()) {
            AddPendingSegment();
            GenerateNextSegment();
        }
    }
    if (m_SpawnPatternManager) m_SpawnPatternManager->OnUpdateRoute();
    if (!spline.HasPendingSplinePoints()) GenerateNextSegment();
    spline.AddQueuedPendingPoint();
}

void GameplayDirector::GenerateNextRoute() {
    std::shared_ptr<RouteDefinition> definition;
    if (m_ActiveRouteSession) {
        const RouteDefinition& current = *m_ActiveRouteSession->Definition;
        if (current.ValidNextRoutes.empty())
            throw std::runtime_error("[GameplayDirector] - Route '" + current.ID +
                                     "' has no valid next route.");
        definition = m_ActiveEpisode->GetRouteDefinitionByID(RandomEntry(current.ValidNextRoutes));
    } else {
        if (m_ActiveEpisode->RouteDefinitions.empty())
            throw std::runtime_error("[GameplayDirector] - Episode '" + m_ActiveEpisode->ID() +
                                     "' has no route.");
        definition = RandomEntry(m_ActiveEpisode->RouteDefinitions);
    }
    auto route = std::make_shared<RouteSession>();
    route->Definition = definition;
    route->TargetRouteLength =
        platform::random().range(definition->MinVirtualLength, definition->MaxVirtualLength);
    route->CurrentRouteLength = 0.0f;
    GenerateNextRouteSection(*route);
    if (m_LastSegmentSession && definition->HasEntrySegmentWithID(m_LastSegmentSession->Definition()->ID))
        route->HasEntrySegmentBeenGenerated = true;
    m_ActiveRouteSession = std::move(route);
}

void GameplayDirector::GenerateNextRouteSection(RouteSession& route) {
    const RouteDefinition& definition = *route.Definition;
    route.TargetRouteSectionLength =
        platform::random().range(definition.MinRouteSectionLength, definition.MaxRouteSectionLength);
    const float degrees = platform::random().range(definition.MinHorizontalCurvatureDegrees,
                                                   definition.MaxHorizontalCurvatureDegrees);
    const float sign = velmo::util::RandomUtil::RandomSignFloat();
    route.HorizontalCurvatureDeviation = sign * std::sin(degrees * DEGREES_TO_RADIANS);
}

void GameplayDirector::GenerateNextSegment() {
    RouteSession& route = *m_ActiveRouteSession;
    const RouteDefinition& routeDefinition = *route.Definition;
    enum { ENTRY, BODY, EXIT } set = BODY;
    bool exitChosen = false;
    if (!route.HasEntrySegmentBeenGenerated) {
        set = ENTRY;
        route.HasEntrySegmentBeenGenerated = true;
    } else if (!route.HasExitSegmentBeenGenerated && route.TargetRouteLength <= route.CurrentRouteLength) {
        set = EXIT;
        route.HasExitSegmentBeenGenerated = true;
        exitChosen = true;
    }
    const RouteDefinition::SegmentIDSet& lookup = set == ENTRY  ? routeDefinition.EntrySegmentIDLookup
                                                  : set == EXIT ? routeDefinition.ExitSegmentIDLookup
                                                                : routeDefinition.BodySegmentIDLookup;

    std::string id;
    if (m_LastSegmentSession) {
        const std::shared_ptr<SegmentDefinition> previous = m_LastSegmentSession->Definition();
        const std::vector<std::string> candidates =
            RouteDefinition::GetValidNextSegmentsByLookup(lookup, previous->ValidNextSegments);
        if (candidates.empty())
            throw std::runtime_error("[GameplayDirector] - Route '" + routeDefinition.ID + "' has no " +
                                     SetName(set) + " segment that may follow segment '" + previous->ID +
                                     "'.");
        id = RandomEntry(candidates);
    } else {
        // The first segment of the run opens the first route.
        if (lookup.empty() || routeDefinition.EntrySegmentIDs.empty())
            throw std::runtime_error("[GameplayDirector] - Route '" + routeDefinition.ID +
                                     "' has no entry segment to open the run.");
        const int k = platform::random().range(0, int(lookup.size()));
        id = routeDefinition
                 .EntrySegmentIDs[size_t(std::min<int>(k, int(routeDefinition.EntrySegmentIDs.size()) - 1))];
    }

    std::shared_ptr<SegmentDefinition> definition =
        m_GameDataManager->GameSession->Definition->GetSegmentDefinitionByID(id);
    const float lengthPerPart = m_InitialSetup->SplineVirtualZLengthPerPart;
    if (definition->VirtualLength < lengthPerPart)
        throw std::runtime_error("[GameplayDirector] - Segment '" + id + "' of route '" + routeDefinition.ID +
                                 "' is shorter than one spline part.");
    auto session = std::make_shared<SegmentSession>(definition);
    if (!definition->ValidHorizontalOffsets.empty())
        session->HorizontalOffset = RandomEntry(definition->ValidHorizontalOffsets);
    session->DecorativeDirection = velmo::util::RandomUtil::RandomSignFloat();
    for (const auto& [slotID, slot] : definition->DecorativeSlots) {
        if (!slot || slot->ValidDecoratives.empty()) continue;
        session->AddDecorativeToSlot(slot->ID, RandomEntry(slot->ValidDecoratives));
    }
    m_PendingSegmentSessionVOs.push_back(session);
    m_LastSegmentSession = session;

    const int32_t points = int32_t(std::floor(definition->VirtualLength / lengthPerPart));
    if (definition->Type == SegmentType::SPLINE)
        GenerateCurvedPoints(points, route.HorizontalCurvatureDeviation);
    else
        GenerateStraightPoints(points);

    route.CurrentRouteLength += definition->VirtualLength;
    if (route.CurrentRouteLength >= route.TargetRouteSectionLength) GenerateNextRouteSection(route);
    if (route.TargetRouteLength <= route.CurrentRouteLength && routeDefinition.HasExitSegmentWithID(id)) {
        route.HasExitSegmentBeenGenerated = true;
        GenerateNextRoute();
    } else if (exitChosen) {
        GenerateNextRoute();
    }
}

void GameplayDirector::GenerateStraightPoints(int32_t count) {
    EnvironmentSpline& spline = *m_GameDataManager->Spline;
    const float lengthPerPart = m_InitialSetup->SplineVirtualZLengthPerPart;
    const platform::Vec3 last = spline.LastPoint();
    const platform::Vec3 direction = platform::normalized((last + spline.Direction() * lengthPerPart) - last);
    const int32_t n = std::max(count, 1);
    for (int32_t k = 1; k <= n; ++k) spline.QueuePendingPoint(last + direction * (lengthPerPart * float(k)));
}

void GameplayDirector::GenerateCurvedPoints(int32_t count, float deviation) {
    EnvironmentSpline& spline = *m_GameDataManager->Spline;
    const float lengthPerPart = m_InitialSetup->SplineVirtualZLengthPerPart;
    const platform::Vec3 startDirection = spline.Direction();
    const platform::Vec3 side = platform::cross(startDirection, EnvironmentSpline::VECTOR3_UP);
    platform::Vec3 current = spline.LastPoint();
    platform::Vec3 direction = startDirection;
    for (int32_t i = 0; i < count; ++i) {
        platform::Vec3 target = current + direction * lengthPerPart;
        if (i >= 2) target = target + side * (deviation * lengthPerPart);
        direction = platform::normalized(target - current);
        current = current + direction * lengthPerPart;
        spline.QueuePendingPoint(current);
    }
}

void GameplayDirector::AddPendingSegment() {
    std::shared_ptr<SegmentSession> session = std::move(m_PendingSegmentSessionVOs.front());
    m_PendingSegmentSessionVOs.pop_front();
    Segment* segment = GameAssetManager::Instance()->GetSegment(session);
    const float virtualZ = m_LastSegment ? m_LastSegmentVirtualZ + m_LastSegmentVirtualLength : 0.0f;
    segment->SetVirtualPosition(segment->VirtualPositionX(), segment->VirtualPositionY(), virtualZ);
    m_LastSegment = segment;
    m_LastSegmentVirtualZ = virtualZ;
    m_LastSegmentVirtualLength = session->Definition()->VirtualLength;
    EnvironmentSpline& spline = *m_GameDataManager->Spline;
    spline.GetOrientation(m_SegmentOrientation, virtualZ);
    if (BendGeometryModule* bend = segment->BendGeometryModule())
        bend->BendToSpline(spline, m_SegmentOrientation.Position, virtualZ);
    OnAddActorToEnvironment.raise(segment);
}

void GameplayDirector::HandleEnvironmentReset(const EnvironmentResetData& resetData) {
    if (m_SpawnPatternManager) m_SpawnPatternManager->HandleEnvironmentRecenter(resetData);
    m_LastSegmentVirtualZ += resetData.OffsetVirtualZ;
    for (PlatformRamp& platform : m_PlatformDataQueue) {
        platform.Start.VirtualZ += resetData.OffsetVirtualZ;
        platform.End.VirtualZ += resetData.OffsetVirtualZ;
    }
}

float GameplayDirector::GetGroundHeightAtVirtualZ(float virtualZ, Lane lane) const {
    const kvo::zeph::Character* character = m_GameDataManager->Character.get();
    const float characterZ = character ? character->VirtualPositionZ() : 0.0f;
    const float limit = characterZ - PLATFORM_EXPIRY_RANGES * m_InitialSetup->BossProjectileRange;
    size_t expired = 0;
    float height = 0.0f;
    // In order, a ramp starting past the point is followed only by ramps that neither cover the
    // point nor have expired: the walk gives the same answer and trim when it stops there.
    const bool stopPastPoint = m_PlatformRampsInOrder && virtualZ >= limit;
    for (const PlatformRamp& platform : m_PlatformDataQueue) {
        if (platform.End.VirtualZ < limit) {
            ++expired;
            continue;
        }
        if (stopPastPoint && platform.Start.VirtualZ > virtualZ) break;
        // One combined test: which lane and span a platform holds follows no pattern a branch could learn.
        const bool covers = (platform.Lane == lane) & !(virtualZ < platform.Start.VirtualZ) &
                            !(virtualZ > platform.End.VirtualZ);
        if (!covers) continue;
        const float span = platform.End.VirtualZ - platform.Start.VirtualZ;
        const float t = span != 0.0f ? platform::clamp01((virtualZ - platform.Start.VirtualZ) / span) : 0.0f;
        height = platform.Start.Height + t * (platform.End.Height - platform.Start.Height);
        break;
    }
    if (expired != 0) {
        m_PlatformDataQueue.erase(m_PlatformDataQueue.begin(),
                                  m_PlatformDataQueue.begin() + std::ptrdiff_t(expired));
        // Dropping the front keeps an ordered queue ordered; an unordered one may have become so.
        if (!m_PlatformRampsInOrder) m_PlatformRampsInOrder = PlatformRampsInOrder();
    }
    return height;
}

bool GameplayDirector::PlatformRampsInOrder() const {
    for (size_t i = 0; i < m_PlatformDataQueue.size(); ++i) {
        const PlatformRamp& ramp = m_PlatformDataQueue[i];
        if (!(ramp.Start.VirtualZ <= ramp.End.VirtualZ)) return false;
        if (i != 0 && !(m_PlatformDataQueue[i - 1].Start.VirtualZ <= ramp.Start.VirtualZ)) return false;
    }
    return true;
}

void GameplayDirector::HandleOnRegisterPlatformData(std::shared_ptr<PlatformDataVO> platformData) {
    if (!platformData) return;
    const PlatformRamp ramp{platformData->Lane, platformData->Start, platformData->End};
    m_PlatformRampsInOrder =
        m_PlatformRampsInOrder && ramp.Start.VirtualZ <= ramp.End.VirtualZ &&
        (m_PlatformDataQueue.empty() || m_PlatformDataQueue.back().Start.VirtualZ <= ramp.Start.VirtualZ);
    m_PlatformDataQueue.push_back(ramp);
}

SpawnMinionManager* GameplayDirector::MinionSpawner() {
    return SpawnMinionManager::HasInstance() ? SpawnMinionManager::Instance() : nullptr;
}

Minion* GameplayDirector::SpawnMinion(const MinionSpawnDefinition& definition) {
    return MinionSpawner() ? MinionSpawner()->SpawnMinion(definition) : nullptr;
}

bool GameplayDirector::IsAbleToSpawnMinion() const {
    const SpawnMinionManager* minions = MinionSpawner();
    return minions && !minions->HasSpawnedMaximumMinions() && minions->IsReadyToSpawnMinion();
}

bool GameplayDirector::IsPossibleToSpawnMinionFor(MinionType type) const {
    const SpawnMinionManager* minions = MinionSpawner();
    return minions && minions->IsPossibleToSpawnMinionFor(type);
}

size_t GameplayDirector::ActiveMinionCount() const {
    return MinionSpawner() ? MinionSpawner()->ActiveMinionCount() : 0;
}

std::vector<Minion*> GameplayDirector::ActiveMinions() const {
    return MinionSpawner() ? MinionSpawner()->ActiveMinions() : std::vector<Minion*>{};
}

std::vector<LaneTarget> GameplayDirector::ObtainOptimalGroundLaneTargetOptions() const {
    return MinionSpawner() ? MinionSpawner()->ObtainOptimalGroundLaneTargetOptions()
                           : std::vector<LaneTarget>{};
}

std::vector<LaneTarget> GameplayDirector::ObtainOptimalAirLaneTargetOptions() const {
    return MinionSpawner() ? MinionSpawner()->ObtainOptimalAirLaneTargetOptions() : std::vector<LaneTarget>{};
}

std::vector<LaneTarget> GameplayDirector::ObtainAllOptimalLaneTargetOptions() const {
    return MinionSpawner() ? MinionSpawner()->ObtainAllOptimalLaneTargetOptions() : std::vector<LaneTarget>{};
}

void GameplayDirector::DisposeSelf() {
    StopTrackingDazePickup();
    if (kvo::zeph::Character* character = m_RevivingCharacter.get())
        character->OnRevive.remove(this, &GameplayDirector::HandleOnCharacterRevive);
    m_RevivingCharacter = nullptr;
    DisposeEndings();
    if (m_SpawnPatternManager) {
        SubscribeToSpawnPatternManager(false);
        m_SpawnPatternManager->Dispose();
    }
    m_SpawnPatternManager.reset();
    if (SpawnMinionManager* minions = MinionSpawner()) minions->Dispose();
    for (const std::shared_ptr<LuckPoofManager>& luckPoof : m_LuckPoofList) {
        luckPoof->OnComplete.remove(this, &GameplayDirector::HandleOnLuckPoofComplete);
        luckPoof->Dispose();
    }
    m_LuckPoofList.clear();
    OnAddActorToEnvironment.clear();
    OnRuleDispatched.clear();
    m_GetActorsOfType = nullptr;
    m_PendingSegmentSessionVOs.clear();
    m_PlatformDataQueue.clear();
    m_PlatformRampsInOrder = true;
    m_ActiveRouteSession.reset();
    m_LastSegmentSession.reset();
    m_LastSegment = nullptr;
    m_GameDataManager = nullptr;
    VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
