#pragma once
// The Pirate boss's shooting: from projectile range it turns towards the character's lane while a
// telegraph target follows it until the aim locks, then fires one gold shot in an arc down the
// lane. Its logic ends with the shot.
#include <memory>

#include "bosses/common/aimed_boss_attack_command.hpp"
#include "bosses/pirate/pirate_attack_shooting_intensity_vo.hpp"

namespace kvo::zeph {

class PirateAttackShootingCommand : public AimedBossAttackCommand {
public:
    static constexpr float PROJECTILE_START_HEIGHT = 1.0f;
    static constexpr const char* PROJECTILE_ID = "projectile_gold_shot";

    explicit PirateAttackShootingCommand(AttackIntensity intensity);

    const PirateAttackShootingIntensityVO& IntensityVO() const { return *m_IntensityVO; }

protected:
    void HandleOnBossAttackLoopStart() override;

private:
    explicit PirateAttackShootingCommand(std::shared_ptr<PirateAttackShootingIntensityVO> record);

    std::shared_ptr<PirateAttackShootingIntensityVO> m_IntensityVO;
};

}  // namespace kvo::zeph
