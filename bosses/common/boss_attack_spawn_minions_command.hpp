#pragma once
// The summoning attack every boss has: the boss picks a minion kind it can still place, falls
// back to artillery range, plays its summon and releases the minion 0.3 s of run time after the
// telegraph loop begins. With no kind to place it completes at once, without moving.
#include <memory>
#include <vector>

#include "bosses/common/boss_base_attack_command.hpp"

namespace kvo::zeph {

class BossAttackSpawnMinionsIntensityVO;
class MinionSpawnDefinition;

class BossAttackSpawnMinionsCommand : public BossBaseAttackCommand {
public:
    static constexpr const char* ATTACK_ID = "boss_attack_spawn_minions";
    static constexpr float MINION_TRIGGER_TIME = 0.3f;
    static constexpr float FALL_BACK_BEYOND_RANGE = 6.0f;
    static constexpr float FALL_BACK_SPEED = 5.0f;

    explicit BossAttackSpawnMinionsCommand(AttackIntensity intensity);
    ~BossAttackSpawnMinionsCommand() override;

    const BossAttackSpawnMinionsIntensityVO& IntensityVO() const { return *m_IntensityVO; }
    size_t PendingMinionSpawnCount() const { return m_MinionSpawns.size(); }

protected:
    void ExecuteActual() override;
    void HandleOnBossTelegraphLoopStart() override;
    void DisposeSelf() override;

private:
    void HandleOnDeltaTime(float deltaTime);
    void Unsubscribe();

    std::shared_ptr<BossAttackSpawnMinionsIntensityVO> m_IntensityVO;
    float m_ElapsedTime = 0.0f;
    std::vector<std::shared_ptr<MinionSpawnDefinition>> m_MinionSpawns;
    bool m_IsSubscribed = false;
};

}  // namespace kvo::zeph
