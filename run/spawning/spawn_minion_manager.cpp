#include "run/spawning/spawn_minion_manager.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/effect.hpp"
#include "actors/minion.hpp"
#include "effects/minion_spawner_effect.hpp"
#include "framework/data/binding_helper.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/reset.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "run/definitions/difficulty_scaling.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/definitions/minion_spawn_definition.hpp"
#include "run/definitions/stage_definition.hpp"
#include "run/modules/collision_module.hpp"
#include "run/modules/lane_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/effect_session.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/minion_session.hpp"
#include "run/spawning/lane_target_enum_sets.hpp"
#include "run/spawning/lane_target_enum_to_lane_target.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

namespace {

std::shared_ptr<SpawnMinionManager> s_Instance;

PLATFORM_RESET_HOOK(kvo_zeph_SpawnMinionManager) {
    s_Instance.reset();
}

constexpr Lane LANES[] = {Lane::LEFT, Lane::MIDDLE, Lane::RIGHT};

GameSession* RunSession() {
    GameDataManager* registry = GameDataManager::Instance();
    return registry ? registry->GameSession.get() : nullptr;
}

const StageDefinition* RunStage(const EpisodeSession* episode) {
    return episode ? episode->StageDefinition.get() : nullptr;
}

}  // namespace

SpawnMinionManager* SpawnMinionManager::Instance() {
    if (!s_Instance) {
        GameSession* session = RunSession();
        if (!session || !session->BossSession) return nullptr;
        s_Instance.reset(new SpawnMinionManager());
    }
    return s_Instance.get();
}

bool SpawnMinionManager::HasInstance() {
    return s_Instance != nullptr;
}

SpawnMinionManager::SpawnMinionManager() {
    for (LaneTarget target : LaneTargetEnumSets::AllLanesList()) m_OccupiedLaneStates[target] = 0;
    for (Lane lane : LANES) m_LaneToMinionType[lane];
    GameSession& session = *RunSession();
    m_BossSession = session.BossSession;
    m_EpisodeSession = session.EpisodeSession;
    m_BossBindings = m_BossSession->Bindings();
    if (m_BossBindings) m_BossBindings->OnPropertyChanged.add(this, &SpawnMinionManager::HandleBossBinding);
    const StageDefinition* stage = RunStage(m_EpisodeSession.get());
    m_MinionSpawnInterval =
        (stage ? stage->MinionSpawnInterval : 0.0f) * DifficultyScaling::MinionSpawnInterval();
    m_ElapsedMinionSpawnTime = 0.0f;
    m_IsReadyToSpawnMinion = true;
    if (std::shared_ptr<GameTimer> clock = GameTimer::Instance()) {
        clock->OnDeltaTime.add(this, &SpawnMinionManager::OnUpdate);
        m_Clock = clock;
    }
}

SpawnMinionManager::~SpawnMinionManager() {
    if (m_BossBindings)
        m_BossBindings->OnPropertyChanged.remove(this, &SpawnMinionManager::HandleBossBinding);
    if (std::shared_ptr<GameTimer> clock = m_Clock.lock())
        clock->OnDeltaTime.remove(this, &SpawnMinionManager::OnUpdate);
}

const std::set<MinionType>& SpawnMinionManager::ObtainMutuallyExclusiveOptionsFor(MinionType type) {
    static const std::set<MinionType> walkers = {MinionType::WALKER};
    static const std::set<MinionType> airborne = {MinionType::FLYER, MinionType::JUMPER};
    return type == MinionType::WALKER ? walkers : airborne;
}

void SpawnMinionManager::HandleBossBinding(void*, const velmo::BindingEventArgs& args) {
    if (args.PropertyName == BossSession::BINDING_PLAY_STATE_CHANGED)
        UpdateMinionSpawnStyle(m_BossSession->State());
}

void SpawnMinionManager::UpdateMinionSpawnStyle(BossState state) {
    switch (state) {
        case BossState::BENCHED:
        case BossState::TRANSITION_OUT_OF_PLAY:
            m_ShouldSpawnPortalEffect = false;
            break;
        case BossState::TRANSITION_INTO_PLAY:
        case BossState::IN_PLAY:
            m_ShouldSpawnPortalEffect = true;
            break;
        default:
            break;
    }
}

void SpawnMinionManager::OnUpdate(float deltaTime) {
    // A minion's behaviour turns collisions back on at each of its updates; one still waiting in
    // its portal stays out of contacts until the portal has grown.
    for (const auto& [portal, deferred] : m_SpawnerEffectToMinion)
        if (IsRegistered(deferred.Minion))
            if (CollisionModule* collision = deferred.Minion->CollisionModule())
                collision->SetIsCollidable(false);
    if (m_IsReadyToSpawnMinion || HasSpawnedMaximumMinions()) return;
    m_ElapsedMinionSpawnTime += deltaTime;
    if (m_ElapsedMinionSpawnTime >= m_MinionSpawnInterval) {
        m_ElapsedMinionSpawnTime = 0.0f;
        m_IsReadyToSpawnMinion = true;
    }
}

void SpawnMinionManager::ConsumeSpawnMinionFlag() {
    m_ElapsedMinionSpawnTime = 0.0f;
    m_IsReadyToSpawnMinion = false;
}

bool SpawnMinionManager::HasSpawnedMaximumMinions() const {
    const StageDefinition* stage = RunStage(m_EpisodeSession.get());
    const int32_t limit = (stage ? stage->MinionSpawnLimit : 0) + AddMinionSpawnLimit();
    return int64_t(m_ActiveMinions.size()) >= int64_t(limit);
}

int32_t SpawnMinionManager::AddMinionSpawnLimit() const {
    const int32_t tier = DifficultyScaling::GetDefaultScalingTier();
    if (!m_HasAddMinionSpawnLimit || tier != m_AddMinionSpawnLimitTier) {
        m_AddMinionSpawnLimit = DifficultyScaling::GetAddMinionSpawnLimit(tier);
        m_AddMinionSpawnLimitTier = tier;
        m_HasAddMinionSpawnLimit = true;
    }
    return m_AddMinionSpawnLimit;
}

bool SpawnMinionManager::IsLaneOpenTo(Lane lane, MinionType type) const {
    const std::set<MinionType>& present = m_LaneToMinionType.at(lane);
    const std::set<MinionType>& group = ObtainMutuallyExclusiveOptionsFor(type);
    return std::none_of(group.begin(), group.end(),
                        [&](MinionType kind) { return present.count(kind) != 0; });
}

bool SpawnMinionManager::IsPossibleToSpawnMinionFor(MinionType type) const {
    return std::any_of(std::begin(LANES), std::end(LANES),
                       [&](Lane lane) { return IsLaneOpenTo(lane, type); });
}

Minion* SpawnMinionManager::SpawnMinion(const MinionSpawnDefinition& definition) {
    Minion* minion = GenerateMinion(definition);
    if (!minion) return nullptr;
    if (m_ShouldSpawnPortalEffect)
        SpawnInFromPortal(minion);
    else
        GrowIntoExistence(minion);
    return minion;
}

Minion* SpawnMinionManager::GenerateMinion(const MinionSpawnDefinition& definition) {
    if (HasSpawnedMaximumMinions()) return nullptr;
    const MinionType type = definition.SelectedMinion;
    std::vector<LaneTarget> candidates;
    for (Lane lane : LANES)
        if (IsLaneOpenTo(lane, type))
            candidates.push_back(LaneTargetEnumToLaneTarget::LaneTargetEnumFor(lane, type));
    if (candidates.empty()) return nullptr;
    const LaneTarget target = candidates[size_t(platform::random().range(0, int32_t(candidates.size())))];
    const Lane lane = LaneTargetEnumToLaneTarget::Convert(target);

    GameDataManager& registry = *GameDataManager::Instance();
    const GameDefinition& content = *registry.GameSession->Definition;
    const InitialSetupDefinition& setup = *content.InitialSetup;
    // Looked up before the pool hands a minion out, so missing content leaves the pool whole.
    const float range = setup.SpawnRanges.at(definition.MinionID);
    const float scale = setup.MinionScaling.at(definition.MinionID);
    const float laneOffset = setup.LaneOffsets.at(lane);
    auto session = std::make_shared<MinionSession>(content.GetMinionDefinitionByID(definition.MinionID),
                                                   definition.ModifierVO);
    session->SetOccupiedLane(target);
    session->SetMinionType(type);
    Minion* minion = GameAssetManager::Instance()->GetMinion(session);

    const float characterZ = registry.Character ? registry.Character->VirtualPositionZ() : 0.0f;
    const bool aheadInMiddle = type != MinionType::WALKER && lane == Lane::MIDDLE;
    minion->SetVirtualPosition(laneOffset, minion->VirtualPositionY(),
                               characterZ - range + (aheadInMiddle ? MIDDLE_LANE_DEPTH_OFFSET : 0.0f));
    minion->transform().setLocalScale(platform::Vec3(scale));
    if (LaneModule* laneModule = minion->LaneModule()) laneModule->SetCurrentLane(lane);

    if (registry.Boss) registry.Boss->OnShouldAddActor.raise(minion);
    RegisterMinion(minion);
    return minion;
}

void SpawnMinionManager::RegisterMinion(Minion* minion) {
    minion->OnMinionDeath.add(this, &SpawnMinionManager::HandleMinionDeath);
    m_ActiveMinions.push_back(minion);
    const MinionSession& session = *minion->MinionSession();
    m_OccupiedLaneStates[session.OccupiedLane()] += 1;
    m_LaneToMinionType[LaneTargetEnumToLaneTarget::Convert(session.OccupiedLane())].insert(
        session.MinionType());
    m_ElapsedMinionSpawnTime = 0.0f;
    m_IsReadyToSpawnMinion = false;
}

bool SpawnMinionManager::IsRegistered(const Minion* minion) const {
    return std::find(m_ActiveMinions.begin(), m_ActiveMinions.end(), minion) != m_ActiveMinions.end();
}

void SpawnMinionManager::HandleMinionDeath(Minion* minion) {
    minion->OnMinionDeath.remove(this, &SpawnMinionManager::HandleMinionDeath);
    auto it = std::find(m_ActiveMinions.begin(), m_ActiveMinions.end(), minion);
    if (it == m_ActiveMinions.end()) return;
    m_ActiveMinions.erase(it);
    if (const MinionSession* session = minion->MinionSession()) {
        m_OccupiedLaneStates[session->OccupiedLane()] -= 1;
        m_LaneToMinionType[LaneTargetEnumToLaneTarget::Convert(session->OccupiedLane())].erase(
            session->MinionType());
        if (minion->WasKilledByPlayer())
            if (GameSession* game = RunSession())
                if (std::shared_ptr<MinionDefinition> definition = session->Definition())
                    game->AwardMinionKill(*definition);
    }
}

void SpawnMinionManager::SpawnInFromPortal(Minion* minion) {
    GameDataManager& registry = *GameDataManager::Instance();
    const float characterSpeed =
        registry.Character && registry.Character->Session() ? registry.Character->Session()->Speed : 0.0f;
    DeferredSpawnIn deferred{minion, minion->Session()->Speed, minion->transform().localScale()};

    const GameDefinition& content = *registry.GameSession->Definition;
    Effect* effect = GameAssetManager::Instance()->GetEffect(
        std::make_shared<EffectSession>(content.GetEffectDefinitionByID(SPAWNER_EFFECT_ID)));
    auto* portal = dynamic_cast<MinionSpawnerEffect*>(effect->EffectComponent());
    if (!portal) {
        // A portal template without its effect: the minion grows in place instead.
        effect->Cull();
        GrowIntoExistence(minion);
        return;
    }
    minion->Session()->Speed = characterSpeed;
    minion->transform().setLocalScale(platform::Vec3(0.0f));
    if (CollisionModule* collision = minion->CollisionModule()) collision->SetIsCollidable(false);

    const Lane lane = minion->LaneModule()
                          ? minion->LaneModule()->CurrentLane()
                          : LaneTargetEnumToLaneTarget::Convert(minion->MinionSession()->OccupiedLane());
    effect->SetVirtualPosition(content.InitialSetup->LaneOffsets.at(lane),
                               minion->VirtualPositionY() + PORTAL_HEIGHT_OFFSET,
                               minion->VirtualPositionZ() + PORTAL_DEPTH_OFFSET);
    effect->Session()->Speed = characterSpeed;
    if (LaneModule* laneModule = effect->LaneModule()) laneModule->SetCurrentLane(lane);

    m_SpawnerEffectToMinion.emplace_back(portal, deferred);
    portal->Scale = PORTAL_SCALE;
    portal->OnAnimateInComplete.add(this, &SpawnMinionManager::HandlePortalAnimateInComplete);
    if (registry.Boss) registry.Boss->OnShouldAddActor.raise(effect);
}

void SpawnMinionManager::HandlePortalAnimateInComplete(MinionSpawnerEffect* portal) {
    portal->OnAnimateInComplete.remove(this, &SpawnMinionManager::HandlePortalAnimateInComplete);
    auto it = std::find_if(m_SpawnerEffectToMinion.begin(), m_SpawnerEffectToMinion.end(),
                           [portal](const auto& entry) { return entry.first == portal; });
    if (it == m_SpawnerEffectToMinion.end()) return;
    const DeferredSpawnIn deferred = it->second;
    m_SpawnerEffectToMinion.erase(it);
    portal->Dismiss();
    // A minion that died or went back to its pool while it waited is left alone.
    if (!IsRegistered(deferred.Minion)) return;
    Minion& minion = *deferred.Minion;
    minion.Session()->Speed = deferred.Speed;
    minion.transform().setLocalScale(deferred.Scale);
    if (CollisionModule* collision = minion.CollisionModule()) collision->SetIsCollidable(true);
    GrowIntoExistence(&minion);
}

void SpawnMinionManager::GrowIntoExistence(Minion* minion) {
    platform::Transform& transform = minion->transform();
    const platform::Vec3 scale = transform.localScale();
    transform.setLocalScale(platform::Vec3(0.0f));
    platform::tween::Tween tween = platform::tween::localScale(&transform, scale, BASE_ANIM_TIME);
    tween.target(minion);
    tween.onComplete([this, tween, token = lifeToken()]() mutable {
        if (!platform::isLive(token)) return;
        auto it = std::find(m_AnimateInTweens.begin(), m_AnimateInTweens.end(), tween);
        if (it != m_AnimateInTweens.end()) m_AnimateInTweens.erase(it);
        DeltaTimeManager::DisposeTweener(tween);
    });
    m_AnimateInTweens.push_back(tween);
    DeltaTimeManager::RegisterTweener(tween);
}

int32_t SpawnMinionManager::OccupiedCount(LaneTarget target) const {
    auto it = m_OccupiedLaneStates.find(target);
    return it == m_OccupiedLaneStates.end() ? 0 : it->second;
}

const std::set<MinionType>& SpawnMinionManager::MinionTypesInLane(Lane lane) const {
    return m_LaneToMinionType.at(lane);
}

std::vector<LaneTarget> SpawnMinionManager::ObtainOptimalLaneTargetOptionsForRestriction(
    const std::set<LaneTarget>& restriction) const {
    std::vector<LaneTarget> options;
    int32_t lowest = std::numeric_limits<int32_t>::max();
    for (const auto& [target, count] : m_OccupiedLaneStates) {
        if (!restriction.count(target)) continue;
        if (count < lowest) {
            lowest = count;
            options.clear();
        }
        if (count == lowest) options.push_back(target);
    }
    return options;
}

std::vector<LaneTarget> SpawnMinionManager::ObtainOptimalGroundLaneTargetOptions() const {
    return ObtainOptimalLaneTargetOptionsForRestriction(LaneTargetEnumSets::GroundLanesSet());
}

std::vector<LaneTarget> SpawnMinionManager::ObtainOptimalAirLaneTargetOptions() const {
    return ObtainOptimalLaneTargetOptionsForRestriction(LaneTargetEnumSets::AirLanesSet());
}

std::vector<LaneTarget> SpawnMinionManager::ObtainAllOptimalLaneTargetOptions() const {
    return ObtainOptimalLaneTargetOptionsForRestriction(LaneTargetEnumSets::AllLanesSet());
}

void SpawnMinionManager::DisposeSelf() {
    if (m_BossBindings)
        m_BossBindings->OnPropertyChanged.remove(this, &SpawnMinionManager::HandleBossBinding);
    m_BossBindings.reset();
    for (platform::tween::Tween& tween : m_AnimateInTweens) DeltaTimeManager::DisposeTweener(tween);
    m_AnimateInTweens.clear();
    std::vector<std::pair<MinionSpawnerEffect*, DeferredSpawnIn>> pending =
        std::move(m_SpawnerEffectToMinion);
    m_SpawnerEffectToMinion.clear();
    for (auto& [portal, deferred] : pending) {
        portal->OnAnimateInComplete.remove(this, &SpawnMinionManager::HandlePortalAnimateInComplete);
        portal->DismissImediate();
        if (IsRegistered(deferred.Minion)) deferred.Minion->Cull();
    }
    for (Minion* minion : m_ActiveMinions)
        minion->OnMinionDeath.remove(this, &SpawnMinionManager::HandleMinionDeath);
    if (std::shared_ptr<GameTimer> clock = m_Clock.lock())
        clock->OnDeltaTime.remove(this, &SpawnMinionManager::OnUpdate);
    m_Clock.reset();
    if (s_Instance.get() == this) s_Instance.reset();
    VAbstractDisposable::DisposeSelf();
}

void SpawnMinionManager::Dispose() {
    // Keeps the manager alive while its disposal clears Instance.
    std::shared_ptr<SpawnMinionManager> keep = s_Instance.get() == this ? s_Instance : nullptr;
    VAbstractDisposable::Dispose();
}

}  // namespace kvo::zeph
