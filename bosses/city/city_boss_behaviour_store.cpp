/*
 * Maps the boss's behaviours to factory functions: the Register overrides pass the base class a
 * pointer to a static Construct function, and no command exists until that function is called. A
 * call makes a fresh command, so two runs of one attack share no state kept in the command object.
 * Attacks, the entrance and the exit are registered under string ids, while the other behaviours
 * are passed without one.
 */
#include "bosses/city/city_boss_behaviour_store.hpp"

#include "bosses/city/city_attack_engine_command.hpp"
#include "bosses/city/city_attack_eye_beam_command.hpp"
#include "bosses/city/city_attack_tire_command.hpp"
#include "bosses/city/city_death_command.hpp"
#include "bosses/city/city_entrance_command.hpp"
#include "bosses/city/city_victory_from_kill_command.hpp"
#include "bosses/common/boss_attack_spawn_minions_command.hpp"
#include "bosses/common/boss_attack_thrown_obstacle_command.hpp"
#include "bosses/common/boss_exit_command.hpp"
#include "bosses/common/boss_obstacle_mode_command.hpp"
#include "bosses/common/boss_resurrection_command.hpp"
#include "bosses/common/boss_runaway_command.hpp"

namespace kvo::zeph {

// The attack factories return the common attack base, so a caller can run them all alike; the
// intensity is fixed when the command is built.
std::shared_ptr<BossBaseAttackCommand> CityBossBehaviourStore::ConstructAttackSpawnMinions(
    AttackIntensity intensity) {
    return std::make_shared<BossAttackSpawnMinionsCommand>(intensity);
}
std::shared_ptr<BossBaseAttackCommand> CityBossBehaviourStore::ConstructAttackThrownObstacle(
    AttackIntensity intensity) {
    return std::make_shared<BossAttackThrownObstacleCommand>(intensity);
}
std::shared_ptr<BossBaseAttackCommand> CityBossBehaviourStore::ConstructAttackEngineShot(
    AttackIntensity intensity) {
    return std::make_shared<CityAttackEngineCommand>(intensity);
}
std::shared_ptr<BossBaseAttackCommand> CityBossBehaviourStore::ConstructAttackTireShot(
    AttackIntensity intensity) {
    return std::make_shared<CityAttackTireCommand>(intensity);
}
std::shared_ptr<BossBaseAttackCommand> CityBossBehaviourStore::ConstructAttackEyebeamFire(
    AttackIntensity intensity) {
    return std::make_shared<CityAttackEyeBeamCommand>(intensity);
}
std::shared_ptr<BossBaseCommand> CityBossBehaviourStore::ConstructEntrance() {
    return std::make_shared<CityEntranceCommand>();
}
// The return type is BossExitCommand itself, so a caller gets its interface without a cast.
std::shared_ptr<BossExitCommand> CityBossBehaviourStore::ConstructExit() {
    return std::make_shared<BossExitCommand>();
}
std::shared_ptr<BossBaseCommand> CityBossBehaviourStore::ConstructRunaway() {
    return std::make_shared<BossRunawayCommand>();
}
std::shared_ptr<BossObstacleModeCommand> CityBossBehaviourStore::ConstructObstacleMode() {
    return std::make_shared<BossObstacleModeCommand>();
}
std::shared_ptr<BossBaseDeathCommand> CityBossBehaviourStore::ConstructDeath() {
    return std::make_shared<CityDeathCommand>();
}
std::shared_ptr<BossBaseCommand> CityBossBehaviourStore::ConstructResurrection() {
    return std::make_shared<BossResurrectionCommand>();
}
std::shared_ptr<BossBaseVictoryFromKillCommand> CityBossBehaviourStore::ConstructVictoryFromKill() {
    return std::make_shared<CityVictoryFromKillCommand>();
}

// The tire and eye beam ids also appear as strings in their intensity classes, so a renamed id has
// to be changed in both places.
void CityBossBehaviourStore::RegisterAttacks() {
    RegisterAttack("boss_attack_spawn_minions", &ConstructAttackSpawnMinions);
    RegisterAttack("boss_attack_thrown_obstacle", &ConstructAttackThrownObstacle);
    RegisterAttack("boss_city_attack_engine", &ConstructAttackEngineShot);
    RegisterAttack("boss_city_attack_tire", &ConstructAttackTireShot);
    RegisterAttack("boss_city_attack_eyebeam", &ConstructAttackEyebeamFire);
}

void CityBossBehaviourStore::RegisterEntrances() {
    // The id comes from a public constant, so other code can name the entrance without repeating
    // the string.
    RegisterEntrance(ENTRANCE_ID, &ConstructEntrance);
}

void CityBossBehaviourStore::RegisterExits() {
    RegisterExit(EXIT_ID, &ConstructExit);
}

void CityBossBehaviourStore::RegisterRunaway() {
    // The qualified name is needed: this override takes no argument and hides the base overload
    // that takes a factory, so an unqualified call would not compile. The same holds for the four
    // overrides below.
    AbstractBossBehaviourStore::RegisterRunaway(&ConstructRunaway);
}

void CityBossBehaviourStore::RegisterObstacleMode() {
    AbstractBossBehaviourStore::RegisterObstacleMode(&ConstructObstacleMode);
}

void CityBossBehaviourStore::RegisterDeath() {
    AbstractBossBehaviourStore::RegisterDeath(&ConstructDeath);
}

void CityBossBehaviourStore::RegisterResurrection() {
    AbstractBossBehaviourStore::RegisterResurrection(&ConstructResurrection);
}

void CityBossBehaviourStore::RegisterVictoryFromKill() {
    AbstractBossBehaviourStore::RegisterVictoryFromKill(&ConstructVictoryFromKill);
}

}  // namespace kvo::zeph
