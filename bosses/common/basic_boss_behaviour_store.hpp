#pragma once
// The store every boss uses until its world has its own: the commands every world shares (the
// entrance, the exit, the obstacle mode, the runaway, the resurrection, the spawn-minions and
// thrown-obstacle attacks), and for the world's own attacks, death and victory a plain command of
// the kind, so a fight runs through all its phases and endings.
#include <memory>
#include <set>
#include <string>

#include "bosses/common/abstract_boss_behaviour_store.hpp"

namespace kvo::zeph {

class BossDefinition;

class BasicBossBehaviourStore : public AbstractBossBehaviourStore {
public:
    // Keeps the ids of the definition's entrance, exit and every attack of every stage.
    explicit BasicBossBehaviourStore(const BossDefinition& definition);

    // The ids of every primary and secondary attack of every stage of the definition.
    static std::set<std::string> AttackIDsOf(const BossDefinition& definition);

protected:
    void RegisterAttacks() override;
    void RegisterEntrances() override;
    void RegisterExits() override;
    void RegisterRunaway() override;
    void RegisterObstacleMode() override;
    void RegisterDeath() override;
    void RegisterResurrection() override;
    void RegisterVictoryFromKill() override;

private:
    std::set<std::string> m_AttackIDs;
    std::string m_EntranceID;
    std::string m_ExitID;
};

}  // namespace kvo::zeph
