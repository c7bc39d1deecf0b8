#pragma once
// The Pirate boss's tentacle: from projectile range it turns towards the character's lane while a
// telegraph target follows it until the aim locks, then slams a tentacle wave down the lane. It
// sets no end trigger: the slam's own animation runs on into the end of the attack.
#include <memory>

#include "bosses/common/wave_slam_attack_command.hpp"
#include "bosses/pirate/pirate_attack_tentacle_intensity_vo.hpp"

namespace kvo::zeph {

class PirateAttackTentacleCommand : public WaveSlamAttackCommand {
public:
    static constexpr const char* PROJECTILE_ID = "projectile_tentacle_wave";

    explicit PirateAttackTentacleCommand(AttackIntensity intensity);

    const PirateAttackTentacleIntensityVO& IntensityVO() const { return *m_IntensityVO; }

private:
    explicit PirateAttackTentacleCommand(std::shared_ptr<PirateAttackTentacleIntensityVO> record);

    std::shared_ptr<PirateAttackTentacleIntensityVO> m_IntensityVO;
};

}  // namespace kvo::zeph
