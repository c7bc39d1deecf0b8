/*
 * Declares the commands the City boss can run as static factories, paired with protected hooks
 * that pass them to the base class. A new behaviour needs both: a factory, and its registration in
 * the matching hook. A factory can be called without a store, since it depends only on its
 * arguments.
 */
#pragma once
// The City boss's behaviour store: its three attacks and the two shared ones, its entrance and
// the shared exit, and its own death and victory.
#include <memory>

#include "bosses/common/abstract_boss_behaviour_store.hpp"

namespace kvo::zeph {

class CityBossBehaviourStore : public AbstractBossBehaviourStore {
public:
    static constexpr const char* ENTRANCE_ID = "boss_city_entrance";
    static constexpr const char* EXIT_ID = "boss_city_exit";

    // Static, so their addresses are plain function pointers with no store object bound to them.
    static std::shared_ptr<BossBaseAttackCommand> ConstructAttackSpawnMinions(AttackIntensity intensity);
    static std::shared_ptr<BossBaseAttackCommand> ConstructAttackThrownObstacle(AttackIntensity intensity);
    static std::shared_ptr<BossBaseAttackCommand> ConstructAttackEngineShot(AttackIntensity intensity);
    static std::shared_ptr<BossBaseAttackCommand> ConstructAttackTireShot(AttackIntensity intensity);
    static std::shared_ptr<BossBaseAttackCommand> ConstructAttackEyebeamFire(AttackIntensity intensity);
    static std::shared_ptr<BossBaseCommand> ConstructEntrance();
    static std::shared_ptr<BossExitCommand> ConstructExit();
    static std::shared_ptr<BossBaseCommand> ConstructRunaway();
    static std::shared_ptr<BossObstacleModeCommand> ConstructObstacleMode();
    static std::shared_ptr<BossBaseDeathCommand> ConstructDeath();
    static std::shared_ptr<BossBaseCommand> ConstructResurrection();
    static std::shared_ptr<BossBaseVictoryFromKillCommand> ConstructVictoryFromKill();

protected:
    void RegisterAttacks() override;
    void RegisterEntrances() override;
    void RegisterExits() override;
    // From here to RegisterVictoryFromKill, the hooks share their names with base overloads that
    // take a factory.
    void RegisterRunaway() override;
    void RegisterObstacleMode() override;
    void RegisterDeath() override;
    void RegisterResurrection() override;
    void RegisterVictoryFromKill() override;
    // This class adds no members of its own to release.
    void DisposeSelf() override { AbstractBossBehaviourStore::DisposeSelf(); }
};

}  // namespace kvo::zeph
