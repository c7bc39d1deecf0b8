#pragma once
// The aiming the City boss's engine and tire shots share: it backs off to artillery range, follows
// the character's lane with a telegraph target and its yaw until the lock time, then the shot
// leaves from a weapon spawn slot down the locked lane.
#include <cstdint>
#include <map>
#include <memory>

#include "bosses/city/city_shot_intensity_vo.hpp"
#include "bosses/common/boss_base_attack_command.hpp"
#include "platform/core/ref.hpp"
#include "run/constants/lane.hpp"

namespace kvo::zeph {

class Character;
class Projectile;

class CityShotAttackCommand : public BossBaseAttackCommand {
public:
    static const std::map<Lane, float>& ORIENTATION_DEGREES_FOR_LANE();
    // The distance beyond the projectile range the boss backs off to, and its speed.
    static constexpr float ARTILLERY_RANGE_EXTRA = 6.0f;
    static constexpr float ARTILLERY_RANGE_SPEED = 5.0f;

    Lane TargetLane() const { return m_TargetLane; }
    uint32_t ActiveTelegraphTargetID() const { return m_ActiveTelegraphTargetID; }
    const CityShotIntensityVO& IntensityVO() const { return *m_IntensityVO; }

protected:
    CityShotAttackCommand(AttackIntensity intensity, std::shared_ptr<CityShotIntensityVO> record);

    void ExecuteActual() override;
    void HandleOnBossTelegraphLoopStart() override;
    void HandleTelegraphLoopComplete() override;
    void DisposeSelf() override;

    kvo::zeph::Character* Character() const { return m_Character.get(); }
    // Places a shot of the projectile id on the target lane at the world height of the slot
    // (a missing slot or projectile id throws naming it) and hands it to the world.
    Projectile* SpawnShot(const char* projectileID, const char* spawnSlotID);
    // Turns back to the middle.
    void OrientToMiddle(Callback onComplete = nullptr);

private:
    void FallBackToArtilleryRange();
    void UpdateAimAtCharacterLane();
    void UpdateTelegraphTargetLane();
    void UnsubscribeLaneChange();

    std::shared_ptr<CityShotIntensityVO> m_IntensityVO;
    platform::Ref<kvo::zeph::Character> m_Character;
    Lane m_TargetLane = Lane::MIDDLE;
    bool m_HasTelegraphTargetBeenSet = false;
    uint32_t m_ActiveTelegraphTargetID = 0;
    bool m_IsFollowingLane = false;
};

}  // namespace kvo::zeph
