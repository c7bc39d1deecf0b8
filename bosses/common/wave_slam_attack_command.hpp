#pragma once
// An aimed attack that slams a ground wave down the locked lane at the start of its attack loop:
// the camera shakes, the wave projectile and its smash effect go on the track, and as soon as the
// effect is added the boss turns back to the middle three times as fast; its logic ends with that
// turn. The wave outlives the attack under its own controller.
#include <functional>
#include <memory>
#include <string>

#include "bosses/common/aimed_boss_attack_command.hpp"

namespace kvo::zeph {

class AbstractActor;
class Projectile;
class SmashWaveController;

class WaveSlamAttackCommand : public AimedBossAttackCommand {
public:
    static constexpr float TURN_BACK_SPEED_MULTIPLIER = 3.0f;

    using ControllerFactory = std::function<std::shared_ptr<SmashWaveController>(
        Projectile*, kvo::zeph::Boss*, kvo::zeph::Character*)>;

    SmashWaveController* WaveController() const { return m_WaveController.get(); }

protected:
    // `turnAtLaunch`: the boss starts turning back as the wave leaves, before its effect is added.
    WaveSlamAttackCommand(AttackIntensity intensity, std::shared_ptr<AimedShotIntensityVO> record,
                          std::string projectileID, ControllerFactory makeController, bool turnAtLaunch);

    void DisposeSelf() override;
    void HandleOnBossAttackLoopStart() override;

private:
    void HandleControllerShouldAddActor(AbstractActor* actor);
    void UnsubscribeController();

    std::shared_ptr<AimedShotIntensityVO> m_Record;
    std::string m_ProjectileID;
    ControllerFactory m_MakeController;
    bool m_TurnAtLaunch;
    std::shared_ptr<SmashWaveController> m_WaveController;
};

}  // namespace kvo::zeph
