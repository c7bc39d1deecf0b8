/*
 * Registers a factory for each kind of boss command, using the ids found in one boss definition.
 * The constructor copies the entrance, exit and attack ids, and the Register overrides later pair
 * them with factories that make a fresh command per call. Attacks are matched against two shared
 * ids, and the rest fall back to BossBaseAttackCommand. The kinds without an id pass their factory
 * straight to the base store.
 */
#include "bosses/common/basic_boss_behaviour_store.hpp"

#include "bosses/common/basic_boss_death_command.hpp"
#include "bosses/common/basic_boss_victory_from_kill_command.hpp"
#include "bosses/common/boss_attack_spawn_minions_command.hpp"
#include "bosses/common/boss_attack_thrown_obstacle_command.hpp"
#include "bosses/common/boss_base_attack_command.hpp"
#include "bosses/common/boss_base_entrance_command.hpp"
#include "bosses/common/boss_exit_command.hpp"
#include "bosses/common/boss_obstacle_mode_command.hpp"
#include "bosses/common/boss_resurrection_command.hpp"
#include "bosses/common/boss_runaway_command.hpp"
#include "run/definitions/boss_definition.hpp"

namespace kvo::zeph {

BasicBossBehaviourStore::BasicBossBehaviourStore(const BossDefinition& definition)
    : m_AttackIDs(AttackIDsOf(definition)) {
    // Entrance and exit may be null; the matching id then stays empty and is still used for the
    // registration.
    if (definition.Entrance) m_EntranceID = definition.Entrance->ID;
    if (definition.Exit) m_ExitID = definition.Exit->ID;
}

std::set<std::string> BasicBossBehaviourStore::AttackIDsOf(const BossDefinition& definition) {
    // The set merges repeats: an attack listed in two stages or legs yields one id and so one
    // registration.
    std::set<std::string> ids;
    for (const auto& stage : definition.BossBehaviourPatternStageDefinitions) {
        if (!stage) continue;
        // Looping over pointers handles the six lists alike without copying them; null patterns
        // are skipped just as null stages are.
        for (const auto* list : {&stage->PrimaryAttacksFirstLeg, &stage->PrimaryAttacksSecondLeg,
                                 &stage->PrimaryAttacksThirdLeg, &stage->SecondaryAttacksFirstLeg,
                                 &stage->SecondaryAttacksSecondLeg, &stage->SecondaryAttacksThirdLeg}) {
            for (const auto& pattern : *list) {
                if (pattern) ids.insert(pattern->ID);
            }
        }
    }
    return ids;
}

void BasicBossBehaviourStore::RegisterAttacks() {
    for (const std::string& id : m_AttackIDs) {
        // The shared attacks are every world's; the others play plain until their world has them.
        if (id == BossAttackSpawnMinionsCommand::ATTACK_ID)
            RegisterAttack(id, [](AttackIntensity intensity) {
                return std::make_shared<BossAttackSpawnMinionsCommand>(intensity);
            });
        else if (id == BossAttackThrownObstacleCommand::ATTACK_ID)
            RegisterAttack(id, [](AttackIntensity intensity) {
                return std::make_shared<BossAttackThrownObstacleCommand>(intensity);
            });
        else
            RegisterAttack(id, [](AttackIntensity intensity) {
                // Any unmatched id gets the plain command, so each attack the definition names has
                // a factory.
                return std::make_shared<BossBaseAttackCommand>(intensity);
            });
    }
}

void BasicBossBehaviourStore::RegisterEntrances() {
    RegisterEntrance(m_EntranceID, [] { return std::make_shared<BossBaseEntranceCommand>(); });
}

void BasicBossBehaviourStore::RegisterExits() {
    RegisterExit(m_ExitID, [] { return std::make_shared<BossExitCommand>(); });
}

void BasicBossBehaviourStore::RegisterRunaway() {
    // The base class is spelled out because this override hides the base function of the same name
    // that takes a factory; the same holds for the registrations below.
    AbstractBossBehaviourStore::RegisterRunaway([] { return std::make_shared<BossRunawayCommand>(); });
}

void BasicBossBehaviourStore::RegisterObstacleMode() {
    AbstractBossBehaviourStore::RegisterObstacleMode(
        [] { return std::make_shared<BossObstacleModeCommand>(); });
}

void BasicBossBehaviourStore::RegisterDeath() {
    AbstractBossBehaviourStore::RegisterDeath([] { return std::make_shared<BasicBossDeathCommand>(); });
}

void BasicBossBehaviourStore::RegisterResurrection() {
    AbstractBossBehaviourStore::RegisterResurrection(
        [] { return std::make_shared<BossResurrectionCommand>(); });
}

void BasicBossBehaviourStore::RegisterVictoryFromKill() {
    AbstractBossBehaviourStore::RegisterVictoryFromKill(
        [] { return std::make_shared<BasicBossVictoryFromKillCommand>(); });
}

}  // namespace kvo::zeph
