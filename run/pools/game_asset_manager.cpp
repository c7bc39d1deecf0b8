/*
 * Holds the run's object pools: one per actor type, plus maps of visual pools by key.
 * CreateInstance needs the run's session to be in place; it publishes the single instance and then
 * has InitPools build the actor pools with sizes from the initial setup. After that the Get and
 * Return pairs pass straight through to the matching pool, and the count methods read over the
 * pools. Dispose tears everything down and gives up the instance.
 */
#include "run/pools/game_asset_manager.hpp"

#include <algorithm>
#include <stdexcept>

#include "actors/actor_visual.hpp"
#include "actors/beam_weapon.hpp"
#include "actors/beam_weapon_part_visual.hpp"
#include "actors/bomb.hpp"
#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/danger.hpp"
#include "actors/decorative_visual.hpp"
#include "actors/effect.hpp"
#include "actors/game_actor.hpp"
#include "actors/minion.hpp"
#include "actors/obstacle.hpp"
#include "actors/pickup.hpp"
#include "actors/platform.hpp"
#include "actors/projectile.hpp"
#include "actors/projectile_weapon.hpp"
#include "actors/segment.hpp"
#include "actors/tertiary_visual.hpp"
#include "actors/weapon.hpp"
#include "framework/collections/eager_loading_strategy.hpp"
#include "framework/collections/lifo_store.hpp"
#include "framework/collections/pool.hpp"
#include "platform/core/log.hpp"
#include "platform/core/reset.hpp"
#include "player/data/user_data.hpp"
#include "player/player_host.hpp"
#include "run/constants/ability_type.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/definitions/beam_weapon_part_definition.hpp"
#include "run/definitions/decorative_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "run/sessions/beam_weapon_session.hpp"
#include "run/sessions/bomb_session.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/danger_session.hpp"
#include "run/sessions/effect_session.hpp"
#include "run/sessions/game_actor_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/minion_session.hpp"
#include "run/sessions/obstacle_session.hpp"
#include "run/sessions/pickup_session.hpp"
#include "run/sessions/platform_session.hpp"
#include "run/sessions/projectile_session.hpp"
#include "run/sessions/projectile_weapon_session.hpp"
#include "run/sessions/segment_session.hpp"
#include "run/sessions/session_player_context.hpp"
#include "run/sessions/weapon_session.hpp"

namespace kvo::zeph {

namespace {
std::shared_ptr<GameAssetManager> s_Instance;

// A setup without data for a pool falls back to a default PoolData. It is static so that the
// returned reference stays valid after the call.
const PoolData& Sizes(const std::shared_ptr<PoolData>& data) {
    static const PoolData none;
    return data ? *data : none;
}

// The run's player context when one is installed, else the installed player record.
bool LoadoutHoldsBomb() {
    std::vector<AbilityType> loadout;
    // A run context decides alone: if its loadout has no bomb, the player record is not asked.
    if (SessionPlayerContext* player = SessionPlayerContext::Current()) {
        loadout = player->GetAbilityLoadout();
    } else if (PlayerHost* host = PlayerHost::Current(); host && host->UserDataIsInitialized()) {
        // Without an initialized user the loadout stays empty, which counts as holding no bomb.
        if (std::shared_ptr<UserData> user = host->UserData()) {
            const auto held = user->GetAbilityLoadout();
            loadout.assign(held.begin(), held.end());
        }
    }
    return std::find(loadout.begin(), loadout.end(), AbilityType::BOMB) != loadout.end();
}

// Accepts an empty pointer, as the bomb pool's is when the ability is not equipped. Dispose is
// called explicitly because dropping this pointer would not end a pool that something else still
// shares.
template <typename T>
void DisposePool(std::shared_ptr<GameAssetPool<T>>& pool) {
    if (pool) pool->Dispose();
    pool.reset();
}
}  // namespace

PLATFORM_RESET_HOOK(kvo_zeph_GameAssetManager) {
    s_Instance.reset();
}

GameAssetManager* GameAssetManager::Instance() {
    return s_Instance.get();
}

void GameAssetManager::CreateInstance() {
    // A second call logs an error and leaves the existing instance as it was.
    if (s_Instance) {
        platform::log::error("A GameAssetManager instance already exists");
        return;
    }
    // The constructor throws when the run's data is incomplete, and s_Instance is not yet set at
    // that point, so a failed precondition leaves no instance behind.
    std::shared_ptr<GameAssetManager> manager(new GameAssetManager());
    // Published before the pools are built, so Instance() already answers during InitPools, though
    // with some pools still empty.
    s_Instance = manager;
    try {
        manager->InitPools();
    } catch (...) {
        // Disposes whichever pools were already built and clears s_Instance, so Instance() does
        // not go on handing out a half-built manager and a later CreateInstance can try again.
        manager->Dispose();
        throw;
    }
}

// Checks the chain from the registry to the definition before reading it, then the initial setup,
// which InitPools dereferences without a test of its own.
GameAssetManager::GameAssetManager() {
    GameDataManager* data = GameDataManager::Instance();
    if (!data || !data->GameSession || !data->GameSession->Definition)
        throw std::logic_error("[GameAssetManager] - The run registry and its session come first");
    m_InitialSetup = data->GameSession->Definition->InitialSetup;
    if (!m_InitialSetup) throw std::logic_error("[GameAssetManager] - The run has no initial setup");
    m_PoolsRoot = data->PoolRoot.get();
}

GameAssetManager::~GameAssetManager() = default;

void GameAssetManager::Dispose() {
    // DisposeSelf resets s_Instance, which may be the last owner. This extra reference keeps the
    // object alive until the base Dispose has returned; without it the rest of that call would run
    // on a destroyed manager.
    std::shared_ptr<GameAssetManager> keep = s_Instance.get() == this ? s_Instance : nullptr;
    velmo::VAbstractDisposable::Dispose();
}

// Each pool receives the shared root, its actor type and key, this manager as a raw pointer, and
// its sizes. A new actor pool also has to be listed in ActorPools and DisposeSelf, or it would be
// missing from the counts and from the teardown.
void GameAssetManager::InitPools() {
    platform::Transform* root = m_PoolsRoot.get();
    const InitialSetupDefinition& s = *m_InitialSetup;
    m_PickupPool = std::make_shared<GameAssetPool<Pickup>>(root, ActorType::PICKUP, PICKUP_KEY, this,
                                                           Sizes(s.PoolDataPickups));
    m_ObstaclePool = std::make_shared<GameAssetPool<Obstacle>>(root, ActorType::OBSTACLE, OBSTACLE_KEY, this,
                                                               Sizes(s.PoolDataObstacles));
    m_PlatformPool = std::make_shared<GameAssetPool<Platform>>(root, ActorType::PLATFORM, PLATFORM_KEY, this,
                                                               Sizes(s.PoolDataPlatforms));
    m_DangerPool = std::make_shared<GameAssetPool<Danger>>(root, ActorType::DANGER, DANGER_KEY, this,
                                                           Sizes(s.PoolDataDangers));
    m_WeaponPool = std::make_shared<GameAssetPool<Weapon>>(root, ActorType::WEAPON, WEAPON_KEY, this,
                                                           Sizes(s.PoolDataWeapons));
    m_BossPool =
        std::make_shared<GameAssetPool<Boss>>(root, ActorType::BOSS, BOSS_KEY, this, Sizes(s.PoolDataBosses));
    m_MinionPool = std::make_shared<GameAssetPool<Minion>>(root, ActorType::MINION, MINION_KEY, this,
                                                           Sizes(s.PoolDataMinions));
    m_CharacterPool = std::make_shared<GameAssetPool<Character>>(root, ActorType::CHARACTER, CHARACTER_KEY,
                                                                 this, Sizes(s.PoolDataCharacters));
    m_SegmentPool = std::make_shared<GameAssetPool<kvo::zeph::Segment>>(root, ActorType::SEGMENT, SEGMENT_KEY,
                                                                        this, Sizes(s.PoolDataSegments));
    m_EffectPool = std::make_shared<GameAssetPool<kvo::zeph::Effect>>(root, ActorType::EFFECT, EFFECT_KEY,
                                                                      this, Sizes(s.PoolDataEffects));
    m_BeamWeaponPool = std::make_shared<GameAssetPool<BeamWeapon>>(
        root, ActorType::BOSS_BEAM_WEAPON, BEAM_WEAPON_KEY, this, Sizes(s.PoolDataBeamWeaponParts));
    m_ProjectileWeaponPool = std::make_shared<GameAssetPool<ProjectileWeapon>>(
        root, ActorType::BOSS_PROJECTILE_WEAPON, PROJECTILE_WEAPON_KEY, this,
        Sizes(s.PoolDataProjectileWeapons));
    m_ProjectilePool = std::make_shared<GameAssetPool<Projectile>>(
        root, ActorType::PROJECTILE, PROJECTILE_KEY, this, Sizes(s.PoolDataProjectile));
    m_GameActorPool = std::make_shared<GameAssetPool<GameActor>>(root, ActorType::GAME_ACTOR, GAME_ACTOR_KEY,
                                                                 this, Sizes(s.PoolDataGameActor));
    // Decided once, when the manager is built: equipping the bomb later does not create the pool.
    // The visuals for the bomb and its explosion are set up along with it, the explosion's under
    // EFFECT rather than BOMB.
    if (LoadoutHoldsBomb()) {
        m_BombPool = std::make_shared<GameAssetPool<Bomb>>(root, ActorType::BOMB, BOMB_KEY, this,
                                                           Sizes(s.PoolDataBombs));
        LazyInitActorVisualPool(ActorType::BOMB, BOMB_VISUAL_KEY);
        LazyInitActorVisualPool(ActorType::EFFECT, BOMB_EXPLOSION_VISUAL_KEY);
    }
}

// ---- Actor pools ----------------------------------------------------------------------------

#define ZEPH_ACTOR_POOL_ACCESS(Kind, SessionType, PoolMember)                 \
    Kind* GameAssetManager::Get##Kind(std::shared_ptr<SessionType> session) { \
        return PoolMember->GetElement(std::move(session));                    \
    }                                                                         \
    void GameAssetManager::Return##Kind(Kind* actor) {                        \
        PoolMember->ReturnElement(actor);                                     \
    }

// Each line defines a pair; the first gives GetPickup and ReturnPickup over m_PickupPool. The pool
// pointer is used unchecked, so these calls are valid only between InitPools and disposal. The
// bomb's pair is written out below because its pool may be absent during a normal run.
ZEPH_ACTOR_POOL_ACCESS(Pickup, PickupSession, m_PickupPool)
ZEPH_ACTOR_POOL_ACCESS(Obstacle, ObstacleSession, m_ObstaclePool)
ZEPH_ACTOR_POOL_ACCESS(Platform, PlatformSession, m_PlatformPool)
ZEPH_ACTOR_POOL_ACCESS(Danger, DangerSession, m_DangerPool)
ZEPH_ACTOR_POOL_ACCESS(Weapon, WeaponSession, m_WeaponPool)
ZEPH_ACTOR_POOL_ACCESS(Boss, BossSession, m_BossPool)
ZEPH_ACTOR_POOL_ACCESS(Minion, MinionSession, m_MinionPool)
ZEPH_ACTOR_POOL_ACCESS(Character, CharacterSession, m_CharacterPool)
ZEPH_ACTOR_POOL_ACCESS(Segment, SegmentSession, m_SegmentPool)
ZEPH_ACTOR_POOL_ACCESS(Effect, EffectSession, m_EffectPool)
ZEPH_ACTOR_POOL_ACCESS(BeamWeapon, BeamWeaponSession, m_BeamWeaponPool)
ZEPH_ACTOR_POOL_ACCESS(ProjectileWeapon, ProjectileWeaponSession, m_ProjectileWeaponPool)
ZEPH_ACTOR_POOL_ACCESS(Projectile, ProjectileSession, m_ProjectilePool)
ZEPH_ACTOR_POOL_ACCESS(GameActor, GameActorSession, m_GameActorPool)

#undef ZEPH_ACTOR_POOL_ACCESS

Bomb* GameAssetManager::GetBomb(std::shared_ptr<BombSession> session) {
    // The missing pool is an expected state here, so it is reported as a logic error instead of
    // being dereferenced.
    if (!m_BombPool)
        throw std::logic_error("[GameAssetManager] - No bomb pool: the bomb ability is not equipped");
    return m_BombPool->GetElement(std::move(session));
}

void GameAssetManager::ReturnBomb(Bomb* actor) {
    if (!m_BombPool)
        throw std::logic_error("[GameAssetManager] - No bomb pool: the bomb ability is not equipped");
    m_BombPool->ReturnElement(actor);
}

// ---- Counts ---------------------------------------------------------------------------------

std::vector<const ActorPool*> GameAssetManager::ActorPools() const {
    // The pointers are borrowed and hold until disposal. An entry may be null, as the bomb's is
    // without the ability, so callers test each one.
    return {
        m_PickupPool.get(),           m_ObstaclePool.get(),   m_PlatformPool.get(),  m_DangerPool.get(),
        m_WeaponPool.get(),           m_BombPool.get(),       m_BossPool.get(),      m_MinionPool.get(),
        m_CharacterPool.get(),        m_BeamWeaponPool.get(), m_GameActorPool.get(), m_ProjectilePool.get(),
        m_ProjectileWeaponPool.get(), m_SegmentPool.get(),    m_EffectPool.get()};
}

std::vector<GameAssetManager::PoolCount> GameAssetManager::PoolCounts() const {
    std::vector<PoolCount> counts;
    for (const ActorPool* pool : ActorPools())
        if (pool) counts.push_back({pool->AssetKey(), pool->StoredCount(), pool->CreatedCount()});
    // The visual maps share one entry shape, so one generic lambda serves all four. The key comes
    // from the map, and Made is a counter reached through a pointer.
    auto addMap = [&](const auto& map) {
        for (const auto& [key, entry] : map) counts.push_back({key, entry.Store->Count(), *entry.Made});
    };
    addMap(m_ActorVisualPoolMap);
    addMap(m_DecorativeVisualPoolMap);
    addMap(m_TertiaryVisualPoolMap);
    addMap(m_BeamWeaponPartVisualPoolMap);
    return counts;
}

// Sums what the pools have created, whether it is stored or handed out. With one pool at 5 made
// and 3 stored and another at 2 made and 2 stored, this gives 7 and StoredCount gives 5, so 2 are
// not in store. Both methods build the whole list of counts anew on each call.
size_t GameAssetManager::MadeCount() const {
    size_t total = 0;
    for (const PoolCount& pool : PoolCounts()) total += size_t(pool.Made);
    return total;
}

size_t GameAssetManager::StoredCount() const {
    size_t total = 0;
    for (const PoolCount& pool : PoolCounts()) total += size_t(pool.Stored);
    return total;
}

// ---- Disposal -------------------------------------------------------------------------------

void GameAssetManager::DisposeSelf() {
    // The actor pools go before the visual ones, so anything that reaches for a visual pool while
    // actors are being torn down still finds it.
    DisposePool(m_PickupPool);
    DisposePool(m_ObstaclePool);
    DisposePool(m_PlatformPool);
    DisposePool(m_DangerPool);
    DisposePool(m_WeaponPool);
    DisposePool(m_BombPool);
    DisposePool(m_BossPool);
    DisposePool(m_MinionPool);
    DisposePool(m_CharacterPool);
    DisposePool(m_BeamWeaponPool);
    DisposePool(m_GameActorPool);
    DisposePool(m_ProjectilePool);
    DisposePool(m_ProjectileWeaponPool);
    DisposePool(m_SegmentPool);
    DisposePool(m_EffectPool);
    auto disposeMap = [](auto& map) {
        // Entries are disposed while still in the map; clearing alone would only drop this
        // manager's references.
        for (auto& [key, entry] : map) entry.Pool->Dispose();
        map.clear();
    };
    disposeMap(m_ActorVisualPoolMap);
    disposeMap(m_DecorativeVisualPoolMap);
    disposeMap(m_TertiaryVisualPoolMap);
    disposeMap(m_BeamWeaponPartVisualPoolMap);
    m_TemplatePoolsPoolRoot.clear();
    // Another manager may be the current one, and it must stay installed when this one goes. From
    // here on the reference held in Dispose may be the only thing keeping this object alive for
    // the base call.
    if (s_Instance.get() == this) s_Instance.reset();
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
