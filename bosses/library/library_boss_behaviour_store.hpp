#pragma once
// The Library boss's behaviour store ("boss_inkwell"): its three attacks and the two shared ones,
// its entrance, the shared exit, obstacle mode, runaway and resurrection, its death and victory.
#include <string>
#include <vector>

#include "bosses/common/abstract_boss_behaviour_store.hpp"

namespace kvo::zeph {

class LibraryBossBehaviourStore : public AbstractBossBehaviourStore {
public:
    static constexpr const char* ATTACK_SPAWN_MINIONS_ID = "boss_attack_spawn_minions";
    static constexpr const char* ATTACK_THROWN_OBSTACLE_ID = "boss_attack_thrown_obstacle";
    static constexpr const char* ATTACK_PEN_ID = "boss_library_attack_pen";
    static constexpr const char* ATTACK_GUN_ID = "boss_library_attack_gun";
    static constexpr const char* ATTACK_ARTILLERY_ID = "boss_library_attack_artillery";
    static constexpr const char* ENTRANCE_ID = "boss_library_entrance";
    static constexpr const char* EXIT_ID = "boss_library_exit";

    // The cues the Library's commands play.
    static const std::vector<std::string>& AudioCueKeys();

protected:
    void DisposeSelf() override;
    void RegisterAttacks() override;
    void RegisterEntrances() override;
    void RegisterExits() override;
    void RegisterRunaway() override;
    void RegisterObstacleMode() override;
    void RegisterDeath() override;
    void RegisterResurrection() override;
    void RegisterVictoryFromKill() override;
};

}  // namespace kvo::zeph
