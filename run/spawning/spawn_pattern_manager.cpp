/*
 * Lays spawn patterns along the track ahead of the camera and raises an event for what each cell
 * yields, leaving listeners to create the objects. The boss's state selects a mode, the mode
 * supplies the patterns, and a weighted priority draw followed by an even draw picks one.
 * OnUpdateRoute drives it: a pattern starts when its start comes within the spawn horizon, and its
 * items are queued and flushed as the horizon reaches them. Timers then decide whether a cell
 * gives health, a weapon, energy, a collectable or the default pickup. Updates do nothing until
 * Init has run on the frame after construction, and once the mode has been NONE spawning waits for
 * Resume.
 */
#include "run/spawning/spawn_pattern_manager.hpp"

#include <array>
#include <stdexcept>
#include <utility>

#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "actors/environment_reset_data.hpp"
#include "framework/data/binding_helper.hpp"
#include "framework/delayed/update_handle.hpp"
#include "framework/util/random_util.hpp"
#include "platform/core/random.hpp"
#include "player/data/user_data.hpp"
#include "player/player_host.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/constants/episode_constants.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/collectable_util.hpp"
#include "run/definitions/difficulty_scaling.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/definitions/platform_data_vo.hpp"
#include "run/definitions/spawn_definition.hpp"
#include "run/definitions/stage_definition.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/spawn_pattern_session.hpp"
#include "run/spawning/spawn_timer.hpp"

namespace kvo::zeph {

namespace {

constexpr float FLAT_PLATFORM_HEIGHT = 1.5f;
// Makes a flat platform's data reach past its own cell, so a platform in the next cell begins
// before this one ends.
constexpr float FLAT_PLATFORM_END_EXTENSION = 0.25f;

// Covers only the parts the constructor dereferences without a fallback. The character and episode
// sessions may be missing, because their readers substitute defaults.
const GameSession& RequireSession(const std::shared_ptr<GameSession>& session) {
    if (!session || !session->Definition || !session->Definition->InitialSetup || !session->BossSession)
        throw std::logic_error("[SpawnPatternManager] - The run's session is incomplete.");
    return *session;
}

std::shared_ptr<GameSession> RunSession() {
    GameDataManager* registry = GameDataManager::Instance();
    return registry ? registry->GameSession : nullptr;
}

std::shared_ptr<SpawnTimer> NewTimer(const std::shared_ptr<SpawnTimerDefinition>& definition,
                                     const char* name, float multiplier, float luckBonus) {
    if (!definition)
        throw std::logic_error(std::string("[SpawnPatternManager] - The spawn definition has no ") + name +
                               ".");
    return std::make_shared<SpawnTimer>(*definition, multiplier, luckBonus);
}

// Falls back to NUBBO when the session or its definition is missing, so neither the GRUMO weapon
// bonus nor the VESKA timer start applies.
CharacterType RunCharacterType(const GameSession& session) {
    if (session.CharacterSession)
        if (std::shared_ptr<CharacterDefinition> definition = session.CharacterSession->Definition())
            return definition->Type;
    return CharacterType::NUBBO;
}

// A definition passed to the constructor wins over the one in the run's game definition; having
// neither is an error.
std::shared_ptr<SpawnDefinition> ChooseSpawnDefinition(std::shared_ptr<SpawnDefinition> given,
                                                       const GameSession& session) {
    std::shared_ptr<SpawnDefinition> definition =
        given ? std::move(given) : session.Definition->SpawnDefinition;
    if (!definition) throw std::logic_error("[SpawnPatternManager] - The run has no spawn definition.");
    return definition;
}

// Stage and difficulty multiply: 1.5 from the stage and 2 from the difficulty give 3. A run
// without an episode or stage counts as 1 for the stage part.
float HealthTimerMultiplier(const GameSession& session) {
    const float stage = session.EpisodeSession && session.EpisodeSession->StageDefinition
                            ? session.EpisodeSession->StageDefinition->HealthPickUpSpawnTimerMultiplier
                            : 1.0f;
    return stage * DifficultyScaling::HealthPickUpSpawnTimerMultiplier();
}

// The names are indexed by the enum's numeric value, so their order must follow BossState. A value
// outside the list comes back as its number, for example "10".
std::string BossStateName(BossState state) {
    static constexpr std::array<const char*, 10> NAMES = {"BENCHED",
                                                          "TRANSITION_INTO_PLAY",
                                                          "RESSURECT_BACK_INTO_PLAY",
                                                          "IN_PLAY",
                                                          "TRANSITION_OUT_OF_PLAY",
                                                          "PRE_DYING",
                                                          "DYING",
                                                          "DEAD",
                                                          "VICTORYFROMKILL",
                                                          "VICTORYFROMOBSTACLE"};
    const auto index = static_cast<int32_t>(state);
    if (index >= 0 && index < int32_t(NAMES.size())) return NAMES[size_t(index)];
    return std::to_string(index);
}

// Null until a host exists and its user data is initialised; callers then treat cooldowns as
// absent.
std::shared_ptr<UserData> PlayerRecord() {
    PlayerHost* host = PlayerHost::Current();
    return host && host->UserDataIsInitialized() ? host->UserData() : nullptr;
}

}  // namespace

SpawnPatternManager::SpawnPatternManager(std::shared_ptr<SpawnDefinition> spawnDefinition)
    : m_GameSession(RunSession()),
      m_WeaponSizeWeights(nullptr, 0.0f),
      m_VuzezEdirTypeWeights(nullptr, 0.0f),
      m_PatternPriorityWeights(nullptr, 0.0f) {
    // Must come before the lines below, which dereference the definition, its setup and the boss
    // session unchecked.
    const GameSession& session = RequireSession(m_GameSession);
    m_BossSession = session.BossSession;
    m_SpawnDefinition = ChooseSpawnDefinition(std::move(spawnDefinition), session);
    const InitialSetupDefinition& setup = *session.Definition->InitialSetup;
    const SpawnDefinition& spawn = *m_SpawnDefinition;

    // If the left lane has no distance the sideways scale becomes 0, which puts every cell in the
    // middle lane.
    const float* leftDistance = setup.LaneDistances.find(Lane::LEFT);
    // Size of one grid cell in virtual units. Depth is speed times seconds, so a speed of 10 with
    // 0.5 seconds between depths makes a cell 5 units long.
    m_GridToVirtual = {leftDistance ? *leftDistance : 0.0f, setup.CharacterJumpHeight * GRID_HEIGHT_MULT,
                       setup.InitialCharacterSpeed * setup.SecondsBetweenGridDepths};
    m_SpawnVirtualZFromCamera = setup.SplineVirtualZLengthPerPart * float(SPAWN_SPLINE_SEGMENTS_FROM_CAMERA);

    const CharacterType character = RunCharacterType(session);
    m_WeaponSpawnTimer = NewTimer(spawn.WeaponTimerDefinition, "WeaponTimerDefinition", 1.0f,
                                  character == CharacterType::GRUMO ? spawn.TraitWeaponTimerBonus : 0.0f);
    m_ExtraVuzezEdirTimer =
        NewTimer(spawn.ExtraVuzezEdirTimerDefinition, "ExtraVuzezEdirTimerDefinition", 1.0f, 0.0f);
    m_HealthSpawnTimer =
        NewTimer(spawn.HealthTimerDefinition, "HealthTimerDefinition", HealthTimerMultiplier(session), 0.0f);
    m_EnergySpawnTimer = NewTimer(spawn.EnergyTimerDefinition, "EnergyTimerDefinition", 1.0f, 0.0f);
    m_CollectableSpawnTimer = NewTimer(spawn.CollectableDefinition, "CollectableDefinition", 1.0f, 0.0f);
    m_WeaponSpawnTimer->Restart();
    // Only VESKA starts this timer here. The one other restart is in SpawnVuzezEdir, after the
    // timer has been found expired.
    if (character == CharacterType::VESKA) m_ExtraVuzezEdirTimer->Restart();
    m_HealthSpawnTimer->Restart();
    m_EnergySpawnTimer->Restart();
    m_CollectableSpawnTimer->Restart();

    // The weights were built on null definitions in the initialiser list because the spawn
    // definition was not chosen yet; these assignments give them their real tables.
    m_WeaponSizeWeights = SpawnWeights(spawn.WeaponSizeWeightDefinition.get(), 0.0f);
    m_VuzezEdirTypeWeights = SpawnWeights(spawn.VuzezEdirWeightDefinition.get(), 0.0f);
    m_PatternPriorityWeights = SpawnWeights(spawn.PatternPriorityWeightDefinition.get(), 0.0f);

    // Builds the default pattern map up front. The boss's actual state is not consulted until
    // Init.
    ApplyMode(Mode::DEFAULT);
    // The manager may be destroyed or disposed before the next frame. The token is tested first
    // because this must not be touched once the object is gone.
    velmo::UpdateHandle::CallNextFrame([token = lifeToken(), this] {
        if (platform::isLive(token) && !IsDisposed()) Init();
    });
}

// Covers destruction without a prior DisposeSelf, which resets the pointer and so makes this a
// no-op. Otherwise the boss's bindings would keep a handler on a dead object.
SpawnPatternManager::~SpawnPatternManager() {
    if (m_BossBindings)
        m_BossBindings->OnPropertyChanged.remove(this, &SpawnPatternManager::HandleBossBinding);
}

void SpawnPatternManager::Init() {
    GameDataManager* registry = GameDataManager::Instance();
    // Without a camera rig there is no horizon, so nothing is spawned.
    if (!registry || !registry->CameraRig) return;
    m_BossBindings = m_BossSession->Bindings();
    if (m_BossBindings) m_BossBindings->OnPropertyChanged.add(this, &SpawnPatternManager::HandleBossBinding);
    m_CameraRig = registry->CameraRig;
    m_IsInitialised = true;
    // The first pattern begins a few blank cells beyond the horizon. This must be set before the
    // mode update below, which resets it to 0 when the boss's state maps to NONE.
    m_NextSpawnPatternStart = m_CameraRig->VirtualPositionZ() + m_SpawnVirtualZFromCamera +
                              float(INITIAL_BLANK_GRID_SPACES) * m_GridToVirtual.z;
    UpdateModeForBossState(m_BossSession->State());
    // Set even if the mode is NONE; the next route update then moves the state to NOTHING_TO_SPAWN
    // by itself.
    m_State = State::BREAK;
}

void SpawnPatternManager::HandleBossBinding(void*, const velmo::BindingEventArgs& args) {
    if (args.PropertyName == BossSession::BINDING_PLAY_STATE_CHANGED)
        UpdateModeForBossState(m_BossSession->State());
}

// Maps each boss state to the kind of patterns allowed during it. There is no default case, so a
// value outside the enum reaches the throw.
SpawnPatternManager::Mode SpawnPatternManager::ModeForBossState(BossState state) {
    switch (state) {
        case BossState::BENCHED:
        case BossState::VICTORYFROMOBSTACLE:
            return Mode::OBSTACLE;
        case BossState::TRANSITION_INTO_PLAY:
        case BossState::RESSURECT_BACK_INTO_PLAY:
        case BossState::IN_PLAY:
        case BossState::TRANSITION_OUT_OF_PLAY:
            return Mode::DEFAULT;
        case BossState::PRE_DYING:
        case BossState::DYING:
        case BossState::DEAD:
        case BossState::VICTORYFROMKILL:
            return Mode::NONE;
    }
    throw std::runtime_error("Tried to find Valid Ids for state " + BossStateName(state) +
                             " but no code path satisfies!");
}

std::string SpawnPatternManager::ModeName(Mode mode) {
    switch (mode) {
        case Mode::NONE:
            return "NONE";
        case Mode::DEFAULT:
            return "DEFAULT";
        case Mode::OBSTACLE:
            return "OBSTACLE";
    }
    return std::to_string(static_cast<int32_t>(mode));
}

// States sharing a mode, such as IN_PLAY and TRANSITION_OUT_OF_PLAY, change nothing and keep the
// memory of the last pattern. A switch between DEFAULT and OBSTACLE lets the pattern under way
// finish; only NONE cuts it off.
void SpawnPatternManager::UpdateModeForBossState(BossState state) {
    const Mode mode = ModeForBossState(state);
    if (mode == m_Mode) return;
    ApplyMode(mode);
    if (mode == Mode::NONE) {
        // An empty active pattern is the signal by which FlushQueue and SpawnNextItems notice, in
        // the middle of a spawn, that they must stop.
        m_ActiveData = {};
        // In mode NONE this spawns nothing; it clears the next start and sets NOTHING_TO_SPAWN at
        // once instead of at the next route update.
        StartNextSpawnPattern();
    }
}

// Obstacle data depends on the boss's active obstacle mode, so the result is null while there is
// no boss or it has named none. NONE has no data either.
std::shared_ptr<SpawnModeData> SpawnPatternManager::ModeData(Mode mode) const {
    switch (mode) {
        case Mode::DEFAULT:
            return m_SpawnDefinition->DefaultSpawnData;
        case Mode::OBSTACLE: {
            GameDataManager* registry = GameDataManager::Instance();
            const Boss* boss = registry ? registry->Boss.get() : nullptr;
            if (!boss || !boss->ActiveObstacleMode()) return nullptr;
            return m_SpawnDefinition->ObstacleModeDataMap.at(
                EpisodeConstants::GetIDForObstacleModeType(*boss->ActiveObstacleMode()));
        }
        case Mode::NONE:
            break;
    }
    return nullptr;
}

void SpawnPatternManager::ApplyMode(Mode mode) {
    m_Mode = mode;
    // The remembered priority and index refer to the old mode's lists and would cause false
    // repeats in the new one.
    m_PreviousData.reset();
    const std::shared_ptr<SpawnModeData> data = ModeData(mode);
    // Without data the mode has still changed, but the spacing, the mirroring flag and any map
    // built earlier stay as they were.
    if (!data) return;
    m_GridSpacesBetweenPatterns = data->GridSpacesBetweenPatterns;
    m_AllowMirroring = data->AllowMirroring;
    // The default patterns are grouped once per manager. Obstacle patterns are regrouped on each
    // entry, since the boss may be in a different obstacle mode by then.
    if (mode == Mode::DEFAULT && m_PriorityMapMap.count(mode)) return;
    PriorityMapType& map = m_PriorityMapMap[mode];
    map.clear();
    for (const std::shared_ptr<SpawnPatternDefinition>& pattern : data->Patterns)
        if (pattern) map[pattern->Priority].push_back(pattern);
}

// Null means that no map was ever built for the mode, which differs from a map that is present but
// has no patterns.
const SpawnPatternManager::PriorityMapType* SpawnPatternManager::PriorityMap(Mode mode) const {
    auto it = m_PriorityMapMap.find(mode);
    return it == m_PriorityMapMap.end() ? nullptr : &it->second;
}

// The spawn horizon: the furthest virtual depth at which items may appear now. It moves with the
// camera.
float SpawnPatternManager::CurrentSpawnVirtualZ() const {
    return (m_CameraRig ? m_CameraRig->VirtualPositionZ() : 0.0f) + m_SpawnVirtualZFromCamera;
}

// Takes one step per call, so at most one pattern starts in an update. NOTHING_TO_SPAWN is left
// through Resume, not from here.
void SpawnPatternManager::OnUpdateRoute() {
    if (!m_IsInitialised) return;
    switch (m_State) {
        case State::BREAK:
            StartNextSpawnPattern();
            break;
        case State::SPAWNING:
            SpawnNextItems();
            break;
        case State::NOTHING_TO_SPAWN:
            break;
    }
}

// Returns without a change while the next start is still beyond the horizon. Otherwise it picks a
// pattern, sets its place and variation, books the start of the one after it, and spawns the items
// already in reach.
void SpawnPatternManager::StartNextSpawnPattern() {
    if (m_Mode == Mode::NONE) {
        // Zero stands for no planned start, which HandleEnvironmentRecenter relies on to leave it
        // unshifted.
        m_NextSpawnPatternStart = 0.0f;
        m_State = State::NOTHING_TO_SPAWN;
        return;
    }
    const float horizon = CurrentSpawnVirtualZ();
    if (m_NextSpawnPatternStart > horizon) return;
    // The delay left by Resume counts from the current horizon, not from the old start, which may
    // lie far behind. Clearing it makes it apply once.
    if (m_NextSpawnDelay > 0.0f) {
        m_NextSpawnPatternStart = horizon + m_NextSpawnDelay;
        m_NextSpawnDelay = 0.0f;
        m_State = State::BREAK;
        return;
    }
    // A mode whose patterns were never given (an obstacle phase before the boss names one)
    // spawns nothing until they are.
    const PriorityMapType* map = PriorityMap(m_Mode);
    if (!map) return;

    const auto drawn = m_PatternPriorityWeights.Generate<SpawnPatternPriority>();
    const std::vector<std::shared_ptr<SpawnPatternDefinition>>* list = nullptr;
    int32_t priority = static_cast<int32_t>(drawn);
    // Falls to lower priorities when the drawn one has no patterns: a draw of 2 with patterns only
    // at 0 tries 2, 1, then 0. Higher priorities are not tried, so a mode needs patterns at the
    // lowest one to be sure of a result.
    for (; priority >= 0; --priority) {
        auto it = map->find(static_cast<SpawnPatternPriority>(priority));
        if (it != map->end() && !it->second.empty()) {
            list = &it->second;
            break;
        }
    }
    if (!list) throw std::runtime_error("Failed to find valid pattern for mode " + ModeName(m_Mode));
    m_State = State::SPAWNING;

    const int32_t index = platform::random().range(0, int32_t(list->size()));
    const std::shared_ptr<SpawnPatternDefinition>& definition = (*list)[size_t(index)];
    // Compares the priority actually used after the fallback, not the one drawn, because the index
    // only has meaning within that list.
    const bool isRepeat =
        m_PreviousData && m_PreviousData->Priority == priority && m_PreviousData->PatternIndex == index;

    int32_t laneOffset = 0;
    bool mirrored = false;
    // A single-lane pattern is shifted to one of three lanes. On a repeat the last lane is left
    // out: after offset 0 the choices are -1 and 1, so count is 2.
    if (definition->IsSingleLane()) {
        std::array<int32_t, 3> offsets{};
        int32_t count = 0;
        for (int32_t offset : {-1, 0, 1})
            if (!isRepeat || offset != m_PreviousData->LaneOffset) offsets[size_t(count++)] = offset;
        laneOffset = offsets[size_t(platform::random().range(0, count))];
    } else if (m_AllowMirroring) {
        // A repeated pattern is always flipped relative to last time; a fresh one is flipped by a
        // coin toss.
        mirrored = isRepeat ? !m_PreviousData->WasMirrored : velmo::util::RandomUtil::RandomTrueOrFalse();
    }

    auto session = std::make_shared<SpawnPatternSession>();
    session->Definition = definition;
    // Uses the planned start, not the current horizon, so the gaps stay exact however far the
    // camera moved in one update.
    session->StartVirtualZ = m_NextSpawnPatternStart;
    session->VirtualLength = definition->GridDepth() * m_GridToVirtual.z;
    m_ActiveData.Pattern = session;
    platform::Mat4 transform(1.0f);
    // The first column scales x and the fourth shifts it, so a mirrored cell at x 1 lands at -1.
    // Mirroring and shifting are not combined, as they come from separate branches above.
    transform[0][0] = mirrored ? -1.0f : 1.0f;
    transform[3][0] = float(laneOffset);
    m_ActiveData.TransformMatrix = transform;
    m_PreviousData = PreviousSpawnPatternData{priority, index, mirrored, laneOffset};

    m_NextSpawnItemIndex = 0;
    // With an end at 120, a gap of 2 grid spaces and cells 5 deep, the next pattern starts at 130.
    m_NextSpawnPatternStart = session->EndVirtualZ() + m_GridSpacesBetweenPatterns * m_GridToVirtual.z;
    SpawnNextItems();
}

// Leaves out the transform, which changes x alone; the depth therefore matches the z that
// VirtualPositionOf gives.
float SpawnPatternManager::ItemVirtualZ(const SpawnPatternItem& item) const {
    return m_ActiveData.Pattern->StartVirtualZ + m_GridToVirtual.z * item.GridPos.z;
}

platform::Vec3 SpawnPatternManager::VirtualPositionOf(const SpawnPatternItem& item) const {
    const platform::Vec4 grid =
        m_ActiveData.TransformMatrix * platform::Vec4(item.GridPos.x, item.GridPos.y, item.GridPos.z, 1.0f);
    return {m_GridToVirtual.x * grid.x, m_GridToVirtual.y * grid.y,
            m_GridToVirtual.z * grid.z + m_ActiveData.Pattern->StartVirtualZ};
}

// Queues items from the saved index until one lies beyond the horizon, then continues there on the
// next update. Items must be ordered by depth, since a near item listed after a far one waits for
// the far one.
void SpawnPatternManager::SpawnNextItems() {
    if (!m_ActiveData.Pattern || !m_ActiveData.Pattern->Definition) {
        m_State = State::BREAK;
        return;
    }
    const std::vector<std::shared_ptr<SpawnPatternItem>>& items = m_ActiveData.Pattern->Definition->Items;
    const float horizon = CurrentSpawnVirtualZ();
    for (; m_NextSpawnItemIndex < int32_t(items.size()); ++m_NextSpawnItemIndex) {
        const std::shared_ptr<SpawnPatternItem>& item = items[size_t(m_NextSpawnItemIndex)];
        if (ItemVirtualZ(*item) > horizon) {
            FlushQueue();
            return;
        }
        m_SpawnItemQueue.push_back(item);
    }
    FlushQueue();
    // The flush may have ended the boss's play and set NOTHING_TO_SPAWN; going on would overwrite
    // that with BREAK.
    if (!m_ActiveData.Pattern) return;
    m_State = State::BREAK;
    m_ActiveData = {};
}

// Spawns the queued items as one batch, after choosing which special cell in the batch is the
// first that may give health.
void SpawnPatternManager::FlushQueue() {
    // A spawn may queue and flush again: the items being spawned leave the queue first, and the
    // storage of both is kept for the next flush.
    std::vector<std::shared_ptr<SpawnPatternItem>> queue;
    // The local queue takes the items, and the member then takes the spare storage. The local
    // shared pointers keep the items alive even if a listener drops the pattern.
    queue.swap(m_SpawnItemQueue);
    m_SpawnItemQueue.swap(m_FlushingQueue);
    m_SpawnItemQueue.clear();
    // Runs on an exception as well as on a normal exit, and before queue itself is destroyed. It
    // keeps the larger of the two buffers, since a nested flush may already have returned one.
    struct GiveBack {
        std::vector<std::shared_ptr<SpawnPatternItem>>& items;
        std::vector<std::shared_ptr<SpawnPatternItem>>& spare;
        ~GiveBack() {
            items.clear();
            if (spare.capacity() < items.capacity()) spare.swap(items);
        }
    } giveBack{queue, m_FlushingQueue};
    int32_t specials = 0;
    for (const std::shared_ptr<SpawnPatternItem>& item : queue)
        if (item->ItemType == SpawnPatternItemType::SPECIAL) ++specials;
    // With three specials the draw is 0, 1 or 2. A 2 bars the first two from giving health, so it
    // does not always fall to the earliest special cell.
    m_SpecialItemDelayCounter = specials > 0 ? platform::random().range(0, specials) : 0;
    for (const std::shared_ptr<SpawnPatternItem>& item : queue) {
        // A spawn that ends the boss's play drops the pattern; its other cells stay empty.
        if (!m_ActiveData.Pattern) break;
        SpawnItem(*item);
    }
}

BossState SpawnPatternManager::CurrentBossState() const {
    return m_BossSession->State();
}

// Turns one pattern cell into an event or a timer-based choice. It needs an active pattern,
// because the position is computed from that pattern's start and transform.
void SpawnPatternManager::SpawnItem(const SpawnPatternItem& item) {
    const platform::Vec3 position = VirtualPositionOf(item);
    switch (item.ItemType) {
        case SpawnPatternItemType::VUZEZ_EDIR:
            SpawnDefaultItem(position);
            return;
        case SpawnPatternItemType::OBSTACLE_SMALL:
        case SpawnPatternItemType::OBSTACLE_MEDIUM:
        case SpawnPatternItemType::OBSTACLE_LARGE:
            // Obstacles appear only while the boss is BENCHED. In VICTORYFROMOBSTACLE the obstacle
            // patterns still run, but these cells stay empty, as they do if the boss leaves the
            // bench partway through a pattern. The cast needs the three sized item types to follow
            // ObstacleSize's order, each one higher.
            if (CurrentBossState() == BossState::BENCHED)
                OnSpawnObstacle.raiseIfAny(
                    position, static_cast<ObstacleSize>(static_cast<int32_t>(item.ItemType) - 1));
            return;
        case SpawnPatternItemType::OBSTACLE_ANY:
            if (CurrentBossState() == BossState::BENCHED)
                OnSpawnObstacle.raiseIfAny(position,
                                           static_cast<ObstacleSize>(platform::random().range(0, 3)));
            return;
        case SpawnPatternItemType::SPECIAL:
            SpawnSpecialItem(position);
            return;
        case SpawnPatternItemType::PLATFORM:
        case SpawnPatternItemType::PLATFORM_RAMP:
            SpawnPlatform(position, item.ItemType == SpawnPatternItemType::PLATFORM_RAMP);
            return;
        case SpawnPatternItemType::DANGER:
            OnSpawnDanger.raiseIfAny(position);
            return;
    }
    throw std::runtime_error("Tried to spawn " + EnumMemberName(item.ItemType) +
                             ", but no code path satisfies!");
}

// Energy comes first, then a collectable, then the ordinary pickup, so the cell is always given
// something. Each timer restarts before its event, so a spawn triggered by a listener already
// meets the new wait.
void SpawnPatternManager::SpawnDefaultItem(const platform::Vec3& position) {
    const std::shared_ptr<UserData> player = PlayerRecord();
    const int32_t energyCooldown = player ? player->EnergyDropMatchCooldown() : 0;
    if (m_EnergySpawnTimer->HasExpired() && energyCooldown == 0) {
        m_EnergySpawnTimer->Restart();
        OnSpawnEnergyPickup.raiseIfAny(position);
    } else if (ShouldDropCollectable()) {
        m_CollectableSpawnTimer->Restart();
        OnSpawnCollectablePickup.raiseIfAny(position);
    } else {
        SpawnVuzezEdir(position);
    }
}

// More than a query: it can restart the timer, roll a drop and store it on the player's record.
bool SpawnPatternManager::ShouldDropCollectable() {
    const std::shared_ptr<UserData> player = PlayerRecord();
    if (player && player->CollectableDropMatchCooldown() > 0) return false;
    if (!m_CollectableSpawnTimer->HasExpired()) return false;
    // A drop rolled earlier is still waiting, so it is offered again without a new roll, and
    // before the check for one already unlocked in this run.
    if (player && !player->PendingCollectableDrop().empty()) return true;
    if (!m_GameSession->CollectableUnlockedFromPickups.empty()) return false;
    // Restarted before the roll so that a roll yielding nothing waits for the timer again instead
    // of rolling at the very next cell.
    m_CollectableSpawnTimer->Restart();
    const std::shared_ptr<CollectableDefinition> collectable = CollectableUtil::RollCollectableDrop();
    if (!collectable) return false;
    if (player) player->SetPendingCollectableDrop(collectable->PickupID);
    return true;
}

// Gives a single X1 until the extra timer expires, then one pickup of a weighted type, flagged
// true for listeners, and restarts the wait.
void SpawnPatternManager::SpawnVuzezEdir(const platform::Vec3& position) {
    if (!m_ExtraVuzezEdirTimer->HasExpired()) {
        OnSpawnVuzezEdirPickup.raiseIfAny(position, VuzezEdirType::X1, false);
        return;
    }
    const VuzezEdirType type = GenerateMultiVuzezEdirType();
    m_ExtraVuzezEdirTimer->Restart();
    OnSpawnVuzezEdirPickup.raiseIfAny(position, type, true);
}

void SpawnPatternManager::SpawnSpecialItem(const platform::Vec3& position) {
    // Counts down for each special cell, whatever it ends up giving. Starting at 1, the first cell
    // sees 1 and cannot give health; the second sees 0 and can, as can later ones in the batch.
    const int32_t counter = m_SpecialItemDelayCounter--;
    if (counter <= 0 && ShouldSpawnHealth()) {
        m_HealthSpawnTimer->Restart();
        OnSpawnHealthPickup.raiseIfAny(position);
    } else if (ShouldSpawnWeapon()) {
        m_WeaponSpawnTimer->RestartNextFrame();
        OnSpawnWeaponPickup.raiseIfAny(position, GenerateWeaponSize());
    } else {
        SpawnDefaultItem(position);
    }
}

bool SpawnPatternManager::ShouldSpawnHealth() const {
    return m_HealthSpawnTimer->HasExpired();
}

bool SpawnPatternManager::ShouldSpawnExtraVuzezEdir() const {
    return m_ExtraVuzezEdirTimer->HasExpired();
}

// An expired timer is not enough: while the boss is being resurrected, is dying or dead, or has
// reached either victory state, a special cell falls through to the default item.
bool SpawnPatternManager::ShouldSpawnWeapon() const {
    switch (CurrentBossState()) {
        case BossState::BENCHED:
        case BossState::TRANSITION_INTO_PLAY:
        case BossState::IN_PLAY:
        case BossState::TRANSITION_OUT_OF_PLAY:
            return m_WeaponSpawnTimer->HasExpired();
        default:
            return false;
    }
}

WeaponSize SpawnPatternManager::GenerateWeaponSize() const {
    return m_WeaponSizeWeights.Generate<WeaponSize>();
}

VuzezEdirType SpawnPatternManager::GenerateMultiVuzezEdirType() const {
    return m_VuzezEdirTypeWeights.Generate<VuzezEdirType>();
}

void SpawnPatternManager::SpawnPlatform(const platform::Vec3& position, bool isRamp) {
    OnSpawnPlatform.raiseIfAny(position, isRamp);
    auto data = std::make_shared<PlatformDataVO>();
    // Positive x is the left lane. The exact comparison with 0 works because a middle cell is 0
    // times the lane distance, and a mirrored negative zero also compares equal.
    data->Lane = position.x == 0.0f ? Lane::MIDDLE : position.x > 0.0f ? Lane::LEFT : Lane::RIGHT;
    const float halfDepth = 0.5f * m_GridToVirtual.z;
    // Each point is a depth and a height. For a cell 4 deep centred at 20, a ramp runs from 18 at
    // height 0 to 22 at 1.5, while a flat platform stays at 1.5 from 18 to 22.25.
    data->Start = {position.z - halfDepth, isRamp ? 0.0f : FLAT_PLATFORM_HEIGHT};
    data->End = {position.z + halfDepth + (isRamp ? 0.0f : FLAT_PLATFORM_END_EXTENSION),
                 FLAT_PLATFORM_HEIGHT};
    OnRegisterPlatformData.raiseIfAny(std::move(data));
}

// Moves the stored absolute depths along with the world's origin; otherwise unspawned items and
// the next pattern would be measured against the wrong horizon. Item positions and the resume
// delay are relative and need no shift.
void SpawnPatternManager::HandleEnvironmentRecenter(const EnvironmentResetData& resetData) {
    if (m_NextSpawnPatternStart > 0.0f) m_NextSpawnPatternStart += resetData.OffsetVirtualZ;
    if (m_ActiveData.Pattern) m_ActiveData.Pattern->StartVirtualZ += resetData.OffsetVirtualZ;
}

// Only arms the delay, which StartNextSpawnPattern applies once the planned start is reached. Any
// pattern still under way is left unfinished, as BREAK leads to a new one.
void SpawnPatternManager::Resume() {
    m_State = State::BREAK;
    m_NextSpawnDelay = float(RESUME_GRID_SPACES) * m_GridToVirtual.z;
}

// The boss handler goes first, so state changes can no longer reach a manager being taken down.
// Clearing the initialised flag turns later OnUpdateRoute calls into no-ops, and the base class
// finishes last.
void SpawnPatternManager::DisposeSelf() {
    if (m_BossBindings)
        m_BossBindings->OnPropertyChanged.remove(this, &SpawnPatternManager::HandleBossBinding);
    m_BossBindings.reset();
    for (std::shared_ptr<SpawnTimer>* timer :
         {&m_WeaponSpawnTimer, &m_ExtraVuzezEdirTimer, &m_HealthSpawnTimer, &m_EnergySpawnTimer,
          &m_CollectableSpawnTimer})
        if (*timer) (*timer)->Dispose();
    OnSpawnVuzezEdirPickup.clear();
    OnSpawnWeaponPickup.clear();
    OnSpawnHealthPickup.clear();
    OnSpawnEnergyPickup.clear();
    OnSpawnCollectablePickup.clear();
    OnSpawnObstacle.clear();
    OnSpawnPlatform.clear();
    OnSpawnDanger.clear();
    OnRegisterPlatformData.clear();
    m_SpawnItemQueue.clear();
    m_ActiveData = {};
    m_CameraRig = {};
    m_IsInitialised = false;
    VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
