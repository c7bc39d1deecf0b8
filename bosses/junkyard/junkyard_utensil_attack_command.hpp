#pragma once
// The aiming the Junkyard boss's utensil smash and throw share: it backs off to artillery range,
// then, from the telegraph loop on, follows the character's lane with a telegraph target and its
// yaw until the lock time.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "bosses/common/boss_base_attack_command.hpp"
#include "bosses/junkyard/junkyard_utensil_intensity_vo.hpp"
#include "platform/core/ref.hpp"
#include "run/constants/lane.hpp"

namespace kvo::zeph {

class Character;
class Projectile;
class ProjectileModifierVO;

class JunkyardUtensilAttackCommand : public BossBaseAttackCommand {
public:
    static const std::map<Lane, float>& ORIENTATION_DEGREES_FOR_LANE();
    static constexpr float ARTILLERY_RANGE_EXTRA = 6.0f;
    static constexpr float ARTILLERY_RANGE_SPEED = 5.0f;

    Lane TargetLane() const { return m_TargetLane; }
    uint32_t ActiveTelegraphTargetID() const { return m_ActiveTelegraphTargetID; }
    const JunkyardUtensilIntensityVO& IntensityVO() const { return *m_IntensityVO; }

protected:
    JunkyardUtensilAttackCommand(AttackIntensity intensity,
                                 std::shared_ptr<JunkyardUtensilIntensityVO> record);

    void ExecuteActual() override;
    void HandleOnBossTelegraphLoopStart() override;
    void DisposeSelf() override;

    kvo::zeph::Character* Character() const { return m_Character.get(); }
    void StopFollowingLane();
    // A projectile of the id on the lane at height y, the spawn range of its id before the
    // character, or null outside a run.
    Projectile* SpawnProjectile(const std::string& projectileID,
                                std::shared_ptr<ProjectileModifierVO> modifier, Lane lane, float y) const;
    // Turns back to the middle.
    void OrientToMiddle(float speedMult, Callback onComplete = nullptr);

private:
    void Aim();

    std::shared_ptr<JunkyardUtensilIntensityVO> m_IntensityVO;
    platform::Ref<kvo::zeph::Character> m_Character;
    Lane m_TargetLane = Lane::LEFT;
    bool m_HasTelegraphTargetBeenSet = false;
    uint32_t m_ActiveTelegraphTargetID = 0;
    bool m_IsFollowingLane = false;
};

}  // namespace kvo::zeph
