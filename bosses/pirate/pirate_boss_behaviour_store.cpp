#include "bosses/pirate/pirate_boss_behaviour_store.hpp"

#include <memory>

#include "bosses/common/boss_base_attack_command.hpp"
#include "bosses/common/boss_exit_command.hpp"
#include "bosses/common/boss_obstacle_mode_command.hpp"
#include "bosses/common/boss_resurrection_command.hpp"
#include "bosses/common/boss_runaway_command.hpp"
#include "bosses/pirate/outro_pirate_artillery_beam_weapon_controller.hpp"
#include "bosses/pirate/pirate_attack_artillery_command.hpp"
#include "bosses/pirate/pirate_attack_shooting_command.hpp"
#include "bosses/pirate/pirate_attack_tentacle_command.hpp"
#include "bosses/pirate/pirate_death_command.hpp"
#include "bosses/pirate/pirate_entrance_command.hpp"
#include "bosses/pirate/pirate_gold_shot_controller.hpp"
#include "bosses/pirate/pirate_victory_from_kill_command.hpp"

namespace kvo::zeph {

namespace {

template <typename T>
AbstractBossBehaviourStore::AttackFactory Attack() {
    return [](AttackIntensity intensity) { return std::make_shared<T>(intensity); };
}

}  // namespace

const std::vector<std::string>& PirateBossBehaviourStore::AudioCueKeys() {
    static const std::vector<std::string> keys = {PirateAttackArtilleryCommand::FIRE_SFX,
                                                  OutroPirateArtilleryBeamWeaponController::IMPACT_SFX,
                                                  PirateGoldShotController::SHOOT_SFX};
    return keys;
}

void PirateBossBehaviourStore::DisposeSelf() {
    AbstractBossBehaviourStore::DisposeSelf();
}

void PirateBossBehaviourStore::RegisterAttacks() {
    RegisterAttack(ATTACK_SPAWN_MINIONS_ID, Attack<BossBaseAttackCommand>());
    RegisterAttack(ATTACK_THROWN_OBSTACLE_ID, Attack<BossBaseAttackCommand>());
    RegisterAttack(ATTACK_TENTACLE_ID, Attack<PirateAttackTentacleCommand>());
    RegisterAttack(ATTACK_SHOOTING_ID, Attack<PirateAttackShootingCommand>());
    RegisterAttack(ATTACK_ARTILLERY_ID, Attack<PirateAttackArtilleryCommand>());
}

void PirateBossBehaviourStore::RegisterEntrances() {
    RegisterEntrance(ENTRANCE_ID, [] { return std::make_shared<PirateEntranceCommand>(); });
}

void PirateBossBehaviourStore::RegisterExits() {
    RegisterExit(EXIT_ID, [] { return std::make_shared<BossExitCommand>(); });
}

void PirateBossBehaviourStore::RegisterRunaway() {
    AbstractBossBehaviourStore::RegisterRunaway([] { return std::make_shared<BossRunawayCommand>(); });
}

void PirateBossBehaviourStore::RegisterObstacleMode() {
    AbstractBossBehaviourStore::RegisterObstacleMode(
        [] { return std::make_shared<BossObstacleModeCommand>(); });
}

void PirateBossBehaviourStore::RegisterDeath() {
    AbstractBossBehaviourStore::RegisterDeath([] { return std::make_shared<PirateDeathCommand>(); });
}

void PirateBossBehaviourStore::RegisterResurrection() {
    AbstractBossBehaviourStore::RegisterResurrection(
        [] { return std::make_shared<BossResurrectionCommand>(); });
}

void PirateBossBehaviourStore::RegisterVictoryFromKill() {
    AbstractBossBehaviourStore::RegisterVictoryFromKill(
        [] { return std::make_shared<PirateVictoryFromKillCommand>(); });
}

}  // namespace kvo::zeph
