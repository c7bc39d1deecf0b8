#pragma once
// Brings the boss's minions into the run: it limits how many may be alive and how often one may
// appear, picks a lane open to the minion's kind, takes the minion from its pool, places and
// scales it, and shows it out of a portal or grows it from nothing. It tracks which kinds hold
// which lane and how many minions hold each lane target, for the boss's aim.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "platform/tween/tween.hpp"
#include "run/constants/lane.hpp"
#include "run/constants/minion_type.hpp"
#include "run/sessions/boss_state.hpp"
#include "run/sessions/lane_target.hpp"

namespace velmo {
class BindingHelper;
class BindingEventArgs;
}  // namespace velmo

namespace kvo::zeph {

class BossSession;
class EpisodeSession;
class GameTimer;
class Minion;
class MinionSpawnDefinition;
class MinionSpawnerEffect;

class SpawnMinionManager : public velmo::VAbstractDisposable {
public:
    // Seconds of the grow-in.
    static constexpr float BASE_ANIM_TIME = 1.0f;
    static constexpr const char* SPAWNER_EFFECT_ID = "effect_minion_spawner";
    static constexpr float PORTAL_SCALE = 2.0f;
    static constexpr float PORTAL_HEIGHT_OFFSET = 0.25f;
    static constexpr float PORTAL_DEPTH_OFFSET = 0.5f;
    // How much further ahead a flyer or jumper in the middle lane starts.
    static constexpr float MIDDLE_LANE_DEPTH_OFFSET = 1.0f;

    // A minion waiting in its portal, with the speed and scale it gets back.
    struct DeferredSpawnIn {
        kvo::zeph::Minion* Minion = nullptr;
        float Speed = 0.0f;
        platform::Vec3 Scale{1.0f};
    };

    // Made on first use from the run's session (GameDataManager); null outside a run.
    static SpawnMinionManager* Instance();
    // Whether a spawner exists now; does not make one.
    static bool HasInstance();

    ~SpawnMinionManager() override;

    void Dispose() override;

    // Null when the limit is reached or no lane is open to the kind.
    Minion* SpawnMinion(const MinionSpawnDefinition& definition);

    bool HasSpawnedMaximumMinions() const;
    bool IsReadyToSpawnMinion() const { return m_IsReadyToSpawnMinion; }
    // At least one lane holds none of the kind's exclusive group.
    bool IsPossibleToSpawnMinionFor(MinionType type) const;
    // Elapsed time 0 and not ready.
    void ConsumeSpawnMinionFlag();
    void UpdateMinionSpawnStyle(BossState state);
    bool ShouldSpawnPortalEffect() const { return m_ShouldSpawnPortalEffect; }

    // The least occupied targets of the set, in target order.
    std::vector<LaneTarget> ObtainOptimalLaneTargetOptionsForRestriction(
        const std::set<LaneTarget>& restriction) const;
    std::vector<LaneTarget> ObtainOptimalGroundLaneTargetOptions() const;
    std::vector<LaneTarget> ObtainOptimalAirLaneTargetOptions() const;
    std::vector<LaneTarget> ObtainAllOptimalLaneTargetOptions() const;

    size_t ActiveMinionCount() const { return m_ActiveMinions.size(); }
    // A copy of the live minions in spawn order.
    std::vector<Minion*> ActiveMinions() const { return m_ActiveMinions; }
    size_t PendingPortalCount() const { return m_SpawnerEffectToMinion.size(); }
    size_t AnimateInTweenCount() const { return m_AnimateInTweens.size(); }
    int32_t OccupiedCount(LaneTarget target) const;
    const std::set<MinionType>& MinionTypesInLane(Lane lane) const;
    float MinionSpawnInterval() const { return m_MinionSpawnInterval; }
    float ElapsedMinionSpawnTime() const { return m_ElapsedMinionSpawnTime; }

    // WALKER → {WALKER}; FLYER and JUMPER → {FLYER, JUMPER}.
    static const std::set<MinionType>& ObtainMutuallyExclusiveOptionsFor(MinionType type);

protected:
    void DisposeSelf() override;

private:
    SpawnMinionManager();

    Minion* GenerateMinion(const MinionSpawnDefinition& definition);
    void RegisterMinion(Minion* minion);
    void HandleMinionDeath(Minion* minion);
    void SpawnInFromPortal(Minion* minion);
    void HandlePortalAnimateInComplete(MinionSpawnerEffect* portal);
    void GrowIntoExistence(Minion* minion);
    void OnUpdate(float deltaTime);
    void HandleBossBinding(void* sender, const velmo::BindingEventArgs& args);
    bool IsRegistered(const Minion* minion) const;
    // The difficulty's extra minions for the current tier, read again only when the tier changes.
    int32_t AddMinionSpawnLimit() const;
    // The lane holds no kind of the type's exclusive group.
    bool IsLaneOpenTo(Lane lane, MinionType type) const;

    std::map<LaneTarget, int32_t> m_OccupiedLaneStates;
    std::map<Lane, std::set<MinionType>> m_LaneToMinionType;
    std::vector<Minion*> m_ActiveMinions;
    std::vector<platform::tween::Tween> m_AnimateInTweens;
    // In the order the portals opened.
    std::vector<std::pair<MinionSpawnerEffect*, DeferredSpawnIn>> m_SpawnerEffectToMinion;
    bool m_ShouldSpawnPortalEffect = true;
    float m_MinionSpawnInterval = 0.0f;
    float m_ElapsedMinionSpawnTime = 0.0f;
    bool m_IsReadyToSpawnMinion = true;
    mutable bool m_HasAddMinionSpawnLimit = false;
    mutable int32_t m_AddMinionSpawnLimitTier = 0;
    mutable int32_t m_AddMinionSpawnLimit = 0;
    std::shared_ptr<BossSession> m_BossSession;
    std::shared_ptr<EpisodeSession> m_EpisodeSession;
    std::shared_ptr<velmo::BindingHelper> m_BossBindings;
    std::weak_ptr<GameTimer> m_Clock;
};

}  // namespace kvo::zeph
