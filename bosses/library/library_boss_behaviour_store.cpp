/*
 * Fills the base store with factories that make a new command each time they are called. Attacks,
 * entrances and exits are registered under string ids, and the attack factories also take an
 * intensity. Runaway, obstacle mode, death, resurrection and victory have one factory each and no
 * id. The class adds no state of its own; to add or swap a behaviour, change the matching
 * override.
 */
#include "bosses/library/library_boss_behaviour_store.hpp"

#include <memory>

#include "bosses/common/boss_base_attack_command.hpp"
#include "bosses/common/boss_exit_command.hpp"
#include "bosses/common/boss_obstacle_mode_command.hpp"
#include "bosses/common/boss_resurrection_command.hpp"
#include "bosses/common/boss_runaway_command.hpp"
#include "bosses/library/library_attack_artillery_command.hpp"
#include "bosses/library/library_attack_gun_command.hpp"
#include "bosses/library/library_attack_pen_command.hpp"
#include "bosses/library/library_death_command.hpp"
#include "bosses/library/library_entrance_command.hpp"
#include "bosses/library/library_victory_from_kill_command.hpp"
#include "bosses/library/outro_library_artillery_beam_weapon_controller.hpp"

namespace kvo::zeph {

namespace {

// Builds a factory that captures nothing, so it can outlive this call; T needs a constructor that
// accepts an AttackIntensity.
template <typename T>
AbstractBossBehaviourStore::AttackFactory Attack() {
    return [](AttackIntensity intensity) { return std::make_shared<T>(intensity); };
}

}  // namespace

const std::vector<std::string>& LibraryBossBehaviourStore::AudioCueKeys() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. A new sound in one of the commands needs an entry here to keep the list
    // complete.
    static const std::vector<std::string> keys = {LibraryAttackArtilleryCommand::INK_FALLING_SFX,
                                                  OutroLibraryArtilleryBeamWeaponController::INK_IMPACT_SFX,
                                                  LibraryAttackGunCommand::SHOT_SFX,
                                                  LibraryDeathCommand::DEATH_SFX};
    return keys;
}

void LibraryBossBehaviourStore::DisposeSelf() {
    AbstractBossBehaviourStore::DisposeSelf();
}

void LibraryBossBehaviourStore::RegisterAttacks() {
    // These two ids use the plain base attack command, with no Library behaviour added.
    RegisterAttack(ATTACK_SPAWN_MINIONS_ID, Attack<BossBaseAttackCommand>());
    RegisterAttack(ATTACK_THROWN_OBSTACLE_ID, Attack<BossBaseAttackCommand>());
    RegisterAttack(ATTACK_PEN_ID, Attack<LibraryAttackPenCommand>());
    RegisterAttack(ATTACK_GUN_ID, Attack<LibraryAttackGunCommand>());
    RegisterAttack(ATTACK_ARTILLERY_ID, Attack<LibraryAttackArtilleryCommand>());
}

void LibraryBossBehaviourStore::RegisterEntrances() {
    RegisterEntrance(ENTRANCE_ID, [] { return std::make_shared<LibraryEntranceCommand>(); });
}

void LibraryBossBehaviourStore::RegisterExits() {
    RegisterExit(EXIT_ID, [] { return std::make_shared<BossExitCommand>(); });
}

void LibraryBossBehaviourStore::RegisterRunaway() {
    // The qualified name is required: the override without parameters hides the base function that
    // takes a factory. The same holds for the four registrations below.
    AbstractBossBehaviourStore::RegisterRunaway([] { return std::make_shared<BossRunawayCommand>(); });
}

void LibraryBossBehaviourStore::RegisterObstacleMode() {
    AbstractBossBehaviourStore::RegisterObstacleMode(
        [] { return std::make_shared<BossObstacleModeCommand>(); });
}

void LibraryBossBehaviourStore::RegisterDeath() {
    AbstractBossBehaviourStore::RegisterDeath([] { return std::make_shared<LibraryDeathCommand>(); });
}

void LibraryBossBehaviourStore::RegisterResurrection() {
    AbstractBossBehaviourStore::RegisterResurrection(
        [] { return std::make_shared<BossResurrectionCommand>(); });
}

void LibraryBossBehaviourStore::RegisterVictoryFromKill() {
    AbstractBossBehaviourStore::RegisterVictoryFromKill(
        [] { return std::make_shared<LibraryVictoryFromKillCommand>(); });
}

}  // namespace kvo::zeph
