#pragma once
// The Library boss's pen: from projectile range it turns towards the character's lane while a
// telegraph target follows it until the aim locks, then slams a ground wave down the lane and
// turns back to the middle as soon as the wave's effect is on the track.
#include <memory>

#include "bosses/common/wave_slam_attack_command.hpp"
#include "bosses/library/library_attack_pen_intensity_vo.hpp"

namespace kvo::zeph {

class LibraryAttackPenCommand : public WaveSlamAttackCommand {
public:
    static constexpr const char* PROJECTILE_ID = "projectile_pen_wave";

    explicit LibraryAttackPenCommand(AttackIntensity intensity);

    const LibraryAttackPenIntensityVO& IntensityVO() const { return *m_IntensityVO; }

private:
    explicit LibraryAttackPenCommand(std::shared_ptr<LibraryAttackPenIntensityVO> record);

    std::shared_ptr<LibraryAttackPenIntensityVO> m_IntensityVO;
};

}  // namespace kvo::zeph
