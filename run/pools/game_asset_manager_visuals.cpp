// The asset manager's visual pools: visuals by template key, made on first use.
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
// Null setup data falls back to a shared default-constructed PoolData. It is static because the
// function returns a reference, which a local object could not outlive. Otherwise the reference
// points into the caller's PoolData, so a shared_ptr must keep that alive while the sizes are
// read.
const PoolData& Sizes(const std::shared_ptr<PoolData>& data) {
    static const PoolData none;
    return data ? *data : none;
}
}  // namespace

// Returns the key's entry, building it on the first request only; poolData is ignored once the
// entry exists, so the first caller's sizes stay in force. The returned reference stays valid
// while other keys are added, because std::map does not move its elements.
template <typename T>
GameAssetManager::VisualPoolEntry<T>& GameAssetManager::LazyInitVisualPool(const std::string& assetKey,
                                                                           const PoolData& poolData,
                                                                           VisualPoolMap<T>& map) {
    auto found = map.find(assetKey);
    if (found != map.end()) return found->second;
    // The four visual maps share this one table of roots, so a key belongs to a single kind of
    // visual. The lookup above has already missed in this kind's own map, so a root found here was
    // made for another one. For example, a key first used for a decorative throws when it is then
    // requested as a tertiary visual.
    if (m_TemplatePoolsPoolRoot.contains(assetKey))
        throw std::invalid_argument("[GameAssetManager] - The asset key " + assetKey +
                                    " already names a visual pool of another kind");
    platform::Object* rootObject =
        platform::createObject("[Inactive Pool - " + assetKey + "]", m_PoolsRoot.get());
    platform::Ref<platform::Transform> root(&rootObject->transform());
    // The root is registered before any visual is made, so the failure path below has to take it
    // out again.
    m_TemplatePoolsPoolRoot.emplace(assetKey, root);

    VisualPoolEntry<T> entry;
    entry.Root = root;
    try {
        entry.Store = std::make_shared<velmo::core::collection::LIFOStore<T*>>(poolData.Capacity);
        // The factory holds its own copies of the key, the root and the shared counter. It
        // therefore does not depend on the local entry, which is moved into the map at the end,
        // and entry.Made still sees each later increment.
        auto strategy = std::make_shared<velmo::core::collection::EagerLoadingStrategy<T*>>(
            [assetKey, root, made = entry.Made]() -> T* {
                T* visual = velmo::AssetManager::Instance()->CreateUnmanagedComponent<T>(assetKey);
                // Counted only after creation succeeded, so a throwing template does not raise the
                // number.
                ++*made;
                visual->sceneObject().setActive(false);
                visual->transform().setParent(root.get(), false);
                return visual;
            },
            entry.Store, poolData.Initial, poolData.Growth);
        entry.Pool = std::make_shared<VisualPool<T>>(entry.Store, strategy);
    } catch (...) {
        // A key that cannot be made leaves no half-built pool behind to shadow a later request.
        if (entry.Store) entry.Store->Dispose();
        m_TemplatePoolsPoolRoot.erase(assetKey);
        platform::destroy(rootObject);
        throw;
    }
    return map.emplace(assetKey, std::move(entry)).first->second;
}

// The key must be the one the visual was acquired with. An unknown key throws before the visual is
// touched, but a different key that has a pool is not detected and would file the visual among
// another template's instances.
template <typename T>
void GameAssetManager::ReturnToVisualPool(const std::string& assetKey, T* visual, VisualPoolMap<T>& map) {
    // An entry is made together with its root, and both go together.
    auto found = map.find(assetKey);
    if (found == map.end())
        throw std::invalid_argument("[GameAssetManager] - No visual pool for " + assetKey);
    visual->sceneObject().setActive(false);
    visual->transform().setParent(found->second.Root.get(), false);
    visual->transform().setLocalPosition(platform::Vec3(0.0f));
    // Release comes last because from then on the next Acquire may hand out this visual, which
    // must already be inactive and back under its root.
    found->second.Pool->Release(visual);
}

// Only picks the sizes that belong to the actor type; the pool itself goes into the one map shared
// by all actor kinds, keyed by asset alone. Two actor types naming the same asset therefore share
// a pool, sized by whichever asked first.
void GameAssetManager::LazyInitActorVisualPool(ActorType type, const std::string& assetKey) {
    const InitialSetupDefinition& s = *m_InitialSetup;
    // A setting left null is not an error here: Sizes turns it into the default PoolData. The
    // local shared_ptr keeps the chosen data alive during the build.
    std::shared_ptr<PoolData> sizes;
    switch (type) {
        case ActorType::CHARACTER:
            sizes = s.PoolDataCharacterVisuals;
            break;
        case ActorType::WEAPON:
            sizes = s.PoolDataWeaponVisuals;
            break;
        case ActorType::BOMB:
            sizes = s.PoolDataBombVisuals;
            break;
        case ActorType::BOSS:
            sizes = s.PoolDataBossVisuals;
            break;
        case ActorType::BOSS_PROJECTILE_WEAPON:
            sizes = s.PoolDataProjectileWeaponVisuals;
            break;
        case ActorType::PICKUP:
            sizes = s.PoolDataPickupVisuals;
            break;
        case ActorType::OBSTACLE:
            sizes = s.PoolDataObstacleVisuals;
            break;
        case ActorType::PLATFORM:
            sizes = s.PoolDataPlatformVisuals;
            break;
        case ActorType::DANGER:
            sizes = s.PoolDataDangerVisuals;
            break;
        case ActorType::MINION:
            sizes = s.PoolDataMinionVisuals;
            break;
        case ActorType::PROJECTILE:
            sizes = s.PoolDataProjectileVisuals;
            break;
        case ActorType::GAME_ACTOR:
            // Plain game actors have no separate visual setting in this switch, so their visuals
            // use the PoolDataGameActor sizes.
            sizes = s.PoolDataGameActor;
            break;
        case ActorType::SEGMENT:
            sizes = s.PoolDataSegmentVisuals;
            break;
        case ActorType::EFFECT:
            sizes = s.PoolDataEffectVisuals;
            break;
        // Thrown before anything is created, so an unsupported type leaves neither a root nor an
        // entry behind.
        default:
            throw std::invalid_argument("Tried to create an actor visual pool for type " +
                                        EnumMemberName(type) + " but no code path satisfies.");
    }
    LazyInitVisualPool<ActorVisual>(assetKey, Sizes(sizes), m_ActorVisualPoolMap);
}

// The type matters only while the key has no pool yet; later requests go straight to the existing
// one. The visual is handed out active but still parented under the pool root, so placing it in
// the scene is up to the caller.
ActorVisual* GameAssetManager::GetVisualTemplate(ActorType type, const std::string& assetKey) {
    auto found = m_ActorVisualPoolMap.find(assetKey);
    if (found == m_ActorVisualPoolMap.end()) {
        LazyInitActorVisualPool(type, assetKey);
        // The lookup is repeated because the old iterator still equals end(). It cannot miss now,
        // since the call above either added the key or threw.
        found = m_ActorVisualPoolMap.find(assetKey);
    }
    ActorVisual* visual = found->second.Pool->Acquire();
    visual->sceneObject().setActive(true);
    return visual;
}

void GameAssetManager::ReturnVisualTemplate(const std::string& assetKey, ActorVisual* visual) {
    ReturnToVisualPool(assetKey, visual, m_ActorVisualPoolMap);
}

TertiaryVisual* GameAssetManager::GetTertiaryVisualTemplate(const std::string& assetKey) {
    TertiaryVisual* visual =
        LazyInitVisualPool(assetKey, Sizes(m_InitialSetup->PoolDataTertiaryVisuals), m_TertiaryVisualPoolMap)
            .Pool->Acquire();
    visual->sceneObject().setActive(true);
    return visual;
}

void GameAssetManager::ReturnTertiaryVisualTemplate(const std::string& assetKey, TertiaryVisual* visual) {
    ReturnToVisualPool(assetKey, visual, m_TertiaryVisualPoolMap);
}

TertiaryVisual* GameAssetManager::GetWeaponVisualForHolding(const std::shared_ptr<WeaponSession>& session) {
    // The pool key is read from the session's definition both here and on return, so
    // HoldingWeaponTemplateID must not change while a visual is held.
    return GetTertiaryVisualTemplate(session->Definition()->HoldingWeaponTemplateID);
}

void GameAssetManager::ReturnWeaponVisualForHolding(const std::shared_ptr<WeaponSession>& session,
                                                    TertiaryVisual* visual) {
    ReturnTertiaryVisualTemplate(session->Definition()->HoldingWeaponTemplateID, visual);
}

// Builds the pool ahead of the first GetDecorative for the key. Calling it again, or after the
// pool was made on demand, changes nothing.
void GameAssetManager::CreateDecorativePool(const std::string& assetKey) {
    LazyInitVisualPool(assetKey, Sizes(m_InitialSetup->PoolDataDecorativeVisuals), m_DecorativeVisualPoolMap);
}

DecorativeVisual* GameAssetManager::GetDecorative(const std::shared_ptr<DecorativeDefinition>& definition) {
    return GetDecorativeVisualTemplate(definition);
}

void GameAssetManager::ReturnDecorative(DecorativeVisual* visual) {
    ReturnDecorativeVisualTemplate(visual);
}

DecorativeVisual* GameAssetManager::GetDecorativeVisualTemplate(
    const std::shared_ptr<DecorativeDefinition>& definition) {
    DecorativeVisual* visual =
        LazyInitVisualPool(definition->VisualTemplateID, Sizes(m_InitialSetup->PoolDataDecorativeVisuals),
                           m_DecorativeVisualPoolMap)
            .Pool->Acquire();
    visual->sceneObject().setActive(true);
    // Runs on an already active object. The return path finds the pool through the visual's own
    // Definition(), so the visual has to keep its definition until it is given back.
    visual->InitFromPool(definition);
    return visual;
}

void GameAssetManager::ReturnDecorativeVisualTemplate(DecorativeVisual* visual) {
    // This is a reference into the definition, so it is used only before ResetToPool, which may
    // let go of that definition.
    const std::string& key = visual->Definition()->VisualTemplateID;
    auto found = m_DecorativeVisualPoolMap.find(key);
    if (found == m_DecorativeVisualPoolMap.end())
        throw std::invalid_argument("[GameAssetManager] - No decorative pool for " + key);
    visual->sceneObject().setActive(false);
    visual->transform().setParent(found->second.Root.get(), false);
    visual->transform().setLocalPosition(platform::Vec3(0.0f));
    // The reset has to come before Release, while nobody else can acquire the visual.
    visual->ResetToPool();
    found->second.Pool->Release(visual);
}

BeamWeaponPartVisual* GameAssetManager::GetBeamWeaponPartVisual(
    const std::shared_ptr<BeamWeaponPartDefinition>& definition) {
    BeamWeaponPartVisual* visual =
        LazyInitVisualPool(definition->AssetKey, Sizes(m_InitialSetup->PoolDataBeamWeaponPartVisuals),
                           m_BeamWeaponPartVisualPoolMap)
            .Pool->Acquire();
    // Unlike decoratives, a beam part gets its definition while still inactive, so it is in place
    // when the object is switched on.
    visual->SetDefinition(definition);
    visual->sceneObject().setActive(true);
    return visual;
}

void GameAssetManager::ReturnBeamWeaponPartVisual(BeamWeaponPartVisual* visual) {
    // Copied rather than referenced: clearing the definition on the next line may drop its last
    // owner and the string with it, and the key is still needed for the lookup.
    const std::string key = visual->Definition()->AssetKey;
    visual->SetDefinition(nullptr);
    ReturnToVisualPool(key, visual, m_BeamWeaponPartVisualPoolMap);
}

// ---- Inspection -----------------------------------------------------------------------------

platform::Transform* GameAssetManager::VisualPoolRoot(const std::string& assetKey) const {
    auto found = m_TemplatePoolsPoolRoot.find(assetKey);
    return found == m_TemplatePoolsPoolRoot.end() ? nullptr : found->second.get();
}

// A generic lambda is used because the four maps hold different entry types. As a key lives in one
// map at most, the sum has at most one term other than zero: a tertiary key with 3 stored gives 0
// + 0 + 3 + 0 = 3.
int GameAssetManager::StoredVisualCount(const std::string& assetKey) const {
    auto count = [&](const auto& map) {
        auto found = map.find(assetKey);
        return found == map.end() ? 0 : found->second.Store->Count();
    };
    return count(m_ActorVisualPoolMap) + count(m_DecorativeVisualPoolMap) + count(m_TertiaryVisualPoolMap) +
           count(m_BeamWeaponPartVisualPoolMap);
}

}  // namespace kvo::zeph
