#pragma once
// The Library boss's pen: from projectile range it turns towards the character's lane while a
// telegraph target follows it until the aim locks, then slams a ground wave down the lane and
// turns back to the middle as soon as the wave's effect is on the track.
#include <memory>

#include "bosses/common/aimed_boss_attack_command.hpp"
#include "bosses/library/library_attack_pen_intensity_vo.hpp"

namespace kvo::zeph {

class AbstractActor;
class LibraryPenWaveController;

class LibraryAttackPenCommand : public AimedBossAttackCommand {
public:
    static constexpr const char* PROJECTILE_ID = "projectile_pen_wave";
    static constexpr float TURN_BACK_SPEED_MULTIPLIER = 3.0f;

    explicit LibraryAttackPenCommand(AttackIntensity intensity);

    const LibraryAttackPenIntensityVO& IntensityVO() const { return *m_IntensityVO; }
    LibraryPenWaveController* WaveController() const { return m_LibraryPenWaveController.get(); }

protected:
    void DisposeSelf() override;
    void HandleOnBossAttackLoopStart() override;

private:
    explicit LibraryAttackPenCommand(std::shared_ptr<LibraryAttackPenIntensityVO> record);
    void HandleControllerShouldAddActor(AbstractActor* actor);
    void UnsubscribeController();

    std::shared_ptr<LibraryAttackPenIntensityVO> m_IntensityVO;
    std::shared_ptr<LibraryPenWaveController> m_LibraryPenWaveController;
};

}  // namespace kvo::zeph
