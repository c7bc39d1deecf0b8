#pragma once
// The registry that turns the behaviour ids of a boss's content into new commands. A concrete
// store registers its factories in Create, which its maker calls right after construction.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/core/v_abstract_disposable.hpp"
#include "run/constants/attack_intensity.hpp"

namespace kvo::zeph {

class BossBaseAttackCommand;
class BossBaseCommand;
class BossBaseDeathCommand;
class BossBaseVictoryFromKillCommand;
class BossExitCommand;
class BossObstacleModeCommand;

class AbstractBossBehaviourStore : public velmo::VAbstractDisposable {
public:
    using AttackFactory = std::function<std::shared_ptr<BossBaseAttackCommand>(AttackIntensity)>;
    using CommandFactory = std::function<std::shared_ptr<BossBaseCommand>()>;
    using ExitFactory = std::function<std::shared_ptr<BossExitCommand>()>;
    using ObstacleModeFactory = std::function<std::shared_ptr<BossObstacleModeCommand>()>;
    using DeathFactory = std::function<std::shared_ptr<BossBaseDeathCommand>()>;
    using VictoryFromKillFactory = std::function<std::shared_ptr<BossBaseVictoryFromKillCommand>()>;

    ~AbstractBossBehaviourStore() override;

    // Runs the registrations: attacks, entrances, exits, runaway, obstacle mode, death,
    // resurrection, victory from kill. Once only; an id registered twice throws
    // std::invalid_argument naming it.
    void Create();

    // An id that is not registered throws std::out_of_range naming it; a registered empty
    // factory gives none. An attack's intensity outside EASY..NIGHTMARE throws
    // std::invalid_argument naming the id and the value.
    std::shared_ptr<BossBaseAttackCommand> GetAttackByID(const std::string& id,
                                                         AttackIntensity intensity) const;
    std::shared_ptr<BossBaseCommand> GetEntranceByID(const std::string& id) const;
    // None for an id that is not registered.
    std::shared_ptr<BossExitCommand> GetExitByID(const std::string& id) const;
    // None when not registered.
    std::shared_ptr<BossObstacleModeCommand> GetObstacleMode() const;
    std::shared_ptr<BossBaseCommand> GetRunaway() const;
    std::shared_ptr<BossBaseDeathCommand> GetDeath() const;
    std::shared_ptr<BossBaseCommand> GetResurrection() const;
    std::shared_ptr<BossBaseVictoryFromKillCommand> GetVictoryFromKill() const;

    bool HasObstacleMode() const { return static_cast<bool>(m_ObstacleMode); }
    bool HasAttack(const std::string& id) const { return m_Attacks.count(id) != 0; }
    bool HasEntrance(const std::string& id) const { return m_Entrances.count(id) != 0; }
    bool HasExit(const std::string& id) const { return m_Exits.count(id) != 0; }

protected:
    AbstractBossBehaviourStore() = default;

    virtual void RegisterAttacks() = 0;
    virtual void RegisterEntrances() = 0;
    virtual void RegisterExits() = 0;
    virtual void RegisterRunaway() = 0;
    virtual void RegisterObstacleMode() = 0;
    virtual void RegisterDeath() = 0;
    virtual void RegisterResurrection() = 0;
    virtual void RegisterVictoryFromKill() = 0;

    void RegisterAttack(const std::string& id, AttackFactory factory);
    void RegisterEntrance(const std::string& id, CommandFactory factory);
    void RegisterExit(const std::string& id, ExitFactory factory);
    // Each replaces an earlier factory.
    void RegisterObstacleMode(ObstacleModeFactory factory) { m_ObstacleMode = std::move(factory); }
    void RegisterRunaway(CommandFactory factory) { m_Runaway = std::move(factory); }
    void RegisterDeath(DeathFactory factory) { m_Death = std::move(factory); }
    void RegisterResurrection(CommandFactory factory) { m_Resurrection = std::move(factory); }
    void RegisterVictoryFromKill(VictoryFromKillFactory factory) { m_VictoryFromKill = std::move(factory); }

    void DisposeSelf() override;

private:
    std::map<std::string, AttackFactory> m_Attacks;
    std::map<std::string, CommandFactory> m_Entrances;
    std::map<std::string, ExitFactory> m_Exits;
    CommandFactory m_Runaway;
    ObstacleModeFactory m_ObstacleMode;
    DeathFactory m_Death;
    CommandFactory m_Resurrection;
    VictoryFromKillFactory m_VictoryFromKill;
    bool m_IsCreated = false;
};

}  // namespace kvo::zeph
