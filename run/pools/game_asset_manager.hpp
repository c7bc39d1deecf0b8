#pragma once
// The run's pools: one actor pool per kind, built eagerly when the run is built, and visual pools
// per asset key (actor, decorative, held-weapon and beam-part visuals), built on first use.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/collections/pool.hpp"
#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"
#include "run/pools/game_asset_pool.hpp"
#include "run/pools/game_asset_visuals.hpp"

namespace kvo::zeph {

class BeamWeapon;
class BeamWeaponPartDefinition;
class BeamWeaponPartVisual;
class BeamWeaponSession;
class Bomb;
class BombSession;
class Boss;
class BossSession;
class Character;
class CharacterSession;
class Danger;
class DangerSession;
class DecorativeDefinition;
class DecorativeVisual;
class Effect;
class EffectSession;
class GameActor;
class GameActorSession;
class InitialSetupDefinition;
class Minion;
class MinionSession;
class Obstacle;
class ObstacleSession;
class Pickup;
class PickupSession;
class Platform;
class PlatformSession;
class Projectile;
class ProjectileSession;
class ProjectileWeapon;
class ProjectileWeaponSession;
class Segment;
class SegmentSession;
class TertiaryVisual;
class Weapon;
class WeaponSession;

class GameAssetManager : public velmo::VAbstractDisposable, public IGameAssetVisuals {
public:
    static constexpr const char* PICKUP_KEY = "Pickup_VProc.template";
    static constexpr const char* OBSTACLE_KEY = "Obstacle_VProc.template";
    static constexpr const char* PLATFORM_KEY = "Platform_VProc.template";
    static constexpr const char* DANGER_KEY = "Danger_VProc.template";
    static constexpr const char* WEAPON_KEY = "Weapon_VProc.template";
    static constexpr const char* BOSS_KEY = "Boss_VProc.template";
    static constexpr const char* MINION_KEY = "Minion_VProc.template";
    static constexpr const char* CHARACTER_KEY = "Character_VProc.template";
    static constexpr const char* SEGMENT_KEY = "Segment_VProc.template";
    static constexpr const char* EFFECT_KEY = "Effect_VProc.template";
    static constexpr const char* BEAM_WEAPON_KEY = "BeamWeapon_VProc.template";
    static constexpr const char* PROJECTILE_WEAPON_KEY = "ProjectileWeapon_VProc.template";
    static constexpr const char* PROJECTILE_KEY = "Projectile_VProc.template";
    static constexpr const char* GAME_ACTOR_KEY = "GameActor_VProc.template";
    static constexpr const char* BOMB_KEY = "Bomb_VProc.template";
    static constexpr const char* BOMB_VISUAL_KEY = "Visual_Bomb.template";
    static constexpr const char* BOMB_EXPLOSION_VISUAL_KEY = "Visual_Effect_Bomb_Explosion.template";

    // The manager of the run being built or played, or null.
    static GameAssetManager* Instance();
    // Makes the manager and fills its pools; a second one while one exists only logs.
    static void CreateInstance();

    ~GameAssetManager() override;

    // Keeps the manager alive while its disposal clears Instance.
    void Dispose() override;

    Pickup* GetPickup(std::shared_ptr<PickupSession> session);
    void ReturnPickup(Pickup* actor);
    Obstacle* GetObstacle(std::shared_ptr<ObstacleSession> session);
    void ReturnObstacle(Obstacle* actor);
    Platform* GetPlatform(std::shared_ptr<PlatformSession> session);
    void ReturnPlatform(Platform* actor);
    Danger* GetDanger(std::shared_ptr<DangerSession> session);
    void ReturnDanger(Danger* actor);
    Weapon* GetWeapon(std::shared_ptr<WeaponSession> session);
    void ReturnWeapon(Weapon* actor);
    Boss* GetBoss(std::shared_ptr<BossSession> session);
    void ReturnBoss(Boss* actor);
    Minion* GetMinion(std::shared_ptr<MinionSession> session);
    void ReturnMinion(Minion* actor);
    Character* GetCharacter(std::shared_ptr<CharacterSession> session);
    void ReturnCharacter(Character* actor);
    Segment* GetSegment(std::shared_ptr<SegmentSession> session);
    void ReturnSegment(Segment* actor);
    Effect* GetEffect(std::shared_ptr<EffectSession> session);
    void ReturnEffect(Effect* actor);
    BeamWeapon* GetBeamWeapon(std::shared_ptr<BeamWeaponSession> session);
    void ReturnBeamWeapon(BeamWeapon* actor);
    ProjectileWeapon* GetProjectileWeapon(std::shared_ptr<ProjectileWeaponSession> session);
    void ReturnProjectileWeapon(ProjectileWeapon* actor);
    Projectile* GetProjectile(std::shared_ptr<ProjectileSession> session);
    void ReturnProjectile(Projectile* actor);
    GameActor* GetGameActor(std::shared_ptr<GameActorSession> session);
    void ReturnGameActor(GameActor* actor);
    // Throws std::logic_error without the bomb ability in the run's loadout.
    Bomb* GetBomb(std::shared_ptr<BombSession> session);
    void ReturnBomb(Bomb* actor);

    DecorativeVisual* GetDecorative(const std::shared_ptr<DecorativeDefinition>& definition);
    void ReturnDecorative(DecorativeVisual* visual);
    void CreateDecorativePool(const std::string& assetKey);
    TertiaryVisual* GetWeaponVisualForHolding(const std::shared_ptr<WeaponSession>& session);
    void ReturnWeaponVisualForHolding(const std::shared_ptr<WeaponSession>& session, TertiaryVisual* visual);
    BeamWeaponPartVisual* GetBeamWeaponPartVisual(
        const std::shared_ptr<BeamWeaponPartDefinition>& definition);
    void ReturnBeamWeaponPartVisual(BeamWeaponPartVisual* visual);

    // Throws for a kind without visual sizes (BOSS_COLLISION_RIG, BOSS_BEAM_WEAPON, CAMERA_RIG).
    ActorVisual* GetVisualTemplate(ActorType type, const std::string& assetKey) override;
    void ReturnVisualTemplate(const std::string& assetKey, ActorVisual* visual) override;
    TertiaryVisual* GetTertiaryVisualTemplate(const std::string& assetKey);
    void ReturnTertiaryVisualTemplate(const std::string& assetKey, TertiaryVisual* visual);

    bool HasBombPool() const { return m_BombPool != nullptr; }
    // The inactive root of a visual key's pool, or null.
    platform::Transform* VisualPoolRoot(const std::string& assetKey) const;
    // Instances stored in every pool, actor and visual.
    size_t StoredCount() const;
    // Instances every pool, actor and visual, has made so far: its growth.
    size_t MadeCount() const;
    // Every pool built so far (the actor pools, then the visual pools by key):
    // instances stored and made.
    struct PoolCount {
        std::string Key;
        int Stored = 0;
        int Made = 0;
    };
    std::vector<PoolCount> PoolCounts() const;
    // Instances stored in the visual pool of a key (0 without one).
    int StoredVisualCount(const std::string& assetKey) const;
    const std::shared_ptr<GameAssetPool<kvo::zeph::Pickup>>& PickupPool() const { return m_PickupPool; }
    const std::shared_ptr<GameAssetPool<kvo::zeph::Segment>>& SegmentPool() const { return m_SegmentPool; }
    const std::shared_ptr<GameAssetPool<kvo::zeph::Effect>>& EffectPool() const { return m_EffectPool; }

protected:
    void DisposeSelf() override;

private:
    template <typename T>
    using VisualPool = velmo::core::collection::Pool<T*>;
    template <typename T>
    struct VisualPoolEntry {
        std::shared_ptr<VisualPool<T>> Pool;
        std::shared_ptr<velmo::core::collection::LIFOStore<T*>> Store;
        // Instances its factory has made.
        std::shared_ptr<int> Made = std::make_shared<int>(0);
        // The inactive root its visuals wait under (the key's entry of m_TemplatePoolsPoolRoot).
        platform::Ref<platform::Transform> Root;
    };
    template <typename T>
    using VisualPoolMap = std::map<std::string, VisualPoolEntry<T>>;

    GameAssetManager();
    void InitPools();
    // Every actor pool, made or not (null).
    std::vector<const ActorPool*> ActorPools() const;
    template <typename T>
    VisualPoolEntry<T>& LazyInitVisualPool(const std::string& assetKey, const PoolData& poolData,
                                           VisualPoolMap<T>& map);
    template <typename T>
    void ReturnToVisualPool(const std::string& assetKey, T* visual, VisualPoolMap<T>& map);
    void LazyInitActorVisualPool(ActorType type, const std::string& assetKey);
    DecorativeVisual* GetDecorativeVisualTemplate(const std::shared_ptr<DecorativeDefinition>& definition);
    void ReturnDecorativeVisualTemplate(DecorativeVisual* visual);

    VisualPoolMap<ActorVisual> m_ActorVisualPoolMap;
    VisualPoolMap<DecorativeVisual> m_DecorativeVisualPoolMap;
    VisualPoolMap<TertiaryVisual> m_TertiaryVisualPoolMap;
    VisualPoolMap<BeamWeaponPartVisual> m_BeamWeaponPartVisualPoolMap;
    platform::Ref<platform::Transform> m_PoolsRoot;
    std::map<std::string, platform::Ref<platform::Transform>> m_TemplatePoolsPoolRoot;
    std::shared_ptr<GameAssetPool<Character>> m_CharacterPool;
    std::shared_ptr<GameAssetPool<Boss>> m_BossPool;
    std::shared_ptr<GameAssetPool<Minion>> m_MinionPool;
    std::shared_ptr<GameAssetPool<Pickup>> m_PickupPool;
    std::shared_ptr<GameAssetPool<Obstacle>> m_ObstaclePool;
    std::shared_ptr<GameAssetPool<Platform>> m_PlatformPool;
    std::shared_ptr<GameAssetPool<Danger>> m_DangerPool;
    std::shared_ptr<GameAssetPool<Weapon>> m_WeaponPool;
    std::shared_ptr<GameAssetPool<Bomb>> m_BombPool;
    std::shared_ptr<GameAssetPool<kvo::zeph::Segment>> m_SegmentPool;
    std::shared_ptr<GameAssetPool<kvo::zeph::Effect>> m_EffectPool;
    std::shared_ptr<GameAssetPool<BeamWeapon>> m_BeamWeaponPool;
    std::shared_ptr<GameAssetPool<ProjectileWeapon>> m_ProjectileWeaponPool;
    std::shared_ptr<GameAssetPool<Projectile>> m_ProjectilePool;
    std::shared_ptr<GameAssetPool<GameActor>> m_GameActorPool;
    std::shared_ptr<InitialSetupDefinition> m_InitialSetup;
};

}  // namespace kvo::zeph
