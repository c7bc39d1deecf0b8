/*
 * Ties each behaviour of this boss to a function that builds its command. The Register methods
 * hand over function pointers and create no command themselves; a command comes into being when
 * its builder is called, and each call makes a new one, so no state passes from one run to the
 * next. Roll, smash, throw, entrance, death and victory use this boss's own commands, and the rest
 * use the shared ones. To swap a behaviour, change its builder and leave the registration alone.
 */
#include "bosses/junkyard/junkyard_boss_behaviour_store.hpp"

#include "bosses/common/boss_attack_spawn_minions_command.hpp"
#include "bosses/common/boss_attack_thrown_obstacle_command.hpp"
#include "bosses/common/boss_exit_command.hpp"
#include "bosses/common/boss_obstacle_mode_command.hpp"
#include "bosses/common/boss_resurrection_command.hpp"
#include "bosses/common/boss_runaway_command.hpp"
#include "bosses/junkyard/junkyard_attack_roll_command.hpp"
#include "bosses/junkyard/junkyard_attack_smash_utensil_command.hpp"
#include "bosses/junkyard/junkyard_attack_throw_utensil_command.hpp"
#include "bosses/junkyard/junkyard_death_command.hpp"
#include "bosses/junkyard/junkyard_entrance_command.hpp"
#include "bosses/junkyard/junkyard_victory_from_kill_command.hpp"

namespace kvo::zeph {

// The intensity goes to the command's constructor, so it is fixed for that command's life; a
// different intensity needs a new command.
std::shared_ptr<BossBaseAttackCommand> JunkyardBossBehaviourStore::ConstructAttackSpawnMinions(
    AttackIntensity intensity) {
    return std::make_shared<BossAttackSpawnMinionsCommand>(intensity);
}
std::shared_ptr<BossBaseAttackCommand> JunkyardBossBehaviourStore::ConstructAttackThrownObstacle(
    AttackIntensity intensity) {
    return std::make_shared<BossAttackThrownObstacleCommand>(intensity);
}
// The roll, smash and throw builders have Slow in their names but pass the intensity on unchanged;
// nothing here slows the attack.
std::shared_ptr<BossBaseAttackCommand> JunkyardBossBehaviourStore::ConstructAttackRollSlow(
    AttackIntensity intensity) {
    return std::make_shared<JunkyardAttackRollCommand>(intensity);
}
std::shared_ptr<BossBaseAttackCommand> JunkyardBossBehaviourStore::ConstructAttackSmashSlow(
    AttackIntensity intensity) {
    return std::make_shared<JunkyardAttackSmashUtensilCommand>(intensity);
}
std::shared_ptr<BossBaseAttackCommand> JunkyardBossBehaviourStore::ConstructAttackThrowSlow(
    AttackIntensity intensity) {
    return std::make_shared<JunkyardAttackThrowUtensilCommand>(intensity);
}
std::shared_ptr<BossBaseCommand> JunkyardBossBehaviourStore::ConstructEntrance() {
    return std::make_shared<JunkyardEntranceCommand>();
}
// Returns the exit type rather than the general command type, so a replacement has to derive from
// BossExitCommand. Obstacle mode, death and victory are bound to their own base types in the same
// way.
std::shared_ptr<BossExitCommand> JunkyardBossBehaviourStore::ConstructExit() {
    return std::make_shared<BossExitCommand>();
}
std::shared_ptr<BossBaseCommand> JunkyardBossBehaviourStore::ConstructRunaway() {
    return std::make_shared<BossRunawayCommand>();
}
std::shared_ptr<BossObstacleModeCommand> JunkyardBossBehaviourStore::ConstructObstacleMode() {
    return std::make_shared<BossObstacleModeCommand>();
}
std::shared_ptr<BossBaseDeathCommand> JunkyardBossBehaviourStore::ConstructDeath() {
    return std::make_shared<JunkyardDeathCommand>();
}
std::shared_ptr<BossBaseCommand> JunkyardBossBehaviourStore::ConstructResurrection() {
    return std::make_shared<BossResurrectionCommand>();
}
std::shared_ptr<BossBaseVictoryFromKillCommand> JunkyardBossBehaviourStore::ConstructVictoryFromKill() {
    return std::make_shared<JunkyardVictoryFromKillCommand>();
}

// Each id is paired with one builder, and these builders take an intensity, unlike the others. The
// roll's id is also the name its intensity values pass to their check, so the two strings belong
// together.
void JunkyardBossBehaviourStore::RegisterAttacks() {
    RegisterAttack("boss_attack_spawn_minions", &ConstructAttackSpawnMinions);
    RegisterAttack("boss_attack_thrown_obstacle", &ConstructAttackThrownObstacle);
    RegisterAttack("boss_junkyard_attack_roll", &ConstructAttackRollSlow);
    RegisterAttack("boss_junkyard_attack_smash", &ConstructAttackSmashSlow);
    RegisterAttack("boss_junkyard_attack_throw", &ConstructAttackThrowSlow);
}

// One entrance is registered, under a single id; the exit is done the same way.
void JunkyardBossBehaviourStore::RegisterEntrances() {
    RegisterEntrance(ENTRANCE_ID, &ConstructEntrance);
}

void JunkyardBossBehaviourStore::RegisterExits() {
    RegisterExit(EXIT_ID, &ConstructExit);
}

// The base class name is needed: this method hides the base overload that takes a builder, so an
// unqualified call would look only at the version without parameters. The four methods after it
// qualify their calls for the same reason.
void JunkyardBossBehaviourStore::RegisterRunaway() {
    AbstractBossBehaviourStore::RegisterRunaway(&ConstructRunaway);
}

void JunkyardBossBehaviourStore::RegisterObstacleMode() {
    AbstractBossBehaviourStore::RegisterObstacleMode(&ConstructObstacleMode);
}

void JunkyardBossBehaviourStore::RegisterDeath() {
    AbstractBossBehaviourStore::RegisterDeath(&ConstructDeath);
}

void JunkyardBossBehaviourStore::RegisterResurrection() {
    AbstractBossBehaviourStore::RegisterResurrection(&ConstructResurrection);
}

void JunkyardBossBehaviourStore::RegisterVictoryFromKill() {
    AbstractBossBehaviourStore::RegisterVictoryFromKill(&ConstructVictoryFromKill);
}

}  // namespace kvo::zeph
