#pragma once
// An attack that backs off to projectile range and aims at the character's lane during its
// telegraph loop: a telegraph target follows the character's lane changes (and, for the attacks
// that turn, the boss's yaw too) until the aim locks; the attack then strikes the last lane aimed at.
#include <cstdint>
#include <memory>

#include "bosses/common/aimed_shot_intensity_vo.hpp"
#include "bosses/common/boss_base_attack_command.hpp"
#include "platform/core/ref.hpp"

namespace kvo::zeph {

class Character;

class AimedBossAttackCommand : public BossBaseAttackCommand {
public:
    static constexpr float RANGE_OFFSET = 6.0f;
    static constexpr float MOVE_SPEED = 5.0f;

    // LEFT −25, MIDDLE 0, RIGHT 25 degrees of yaw.
    static float GetOrientationDegreesForLane(Lane lane);

    Lane TargetLane() const { return m_TargetLane; }
    uint32_t ActiveTelegraphTargetID() const { return m_ActiveTelegraphTargetID; }
    bool HasTelegraphTargetBeenSet() const { return m_HasTelegraphTargetBeenSet; }

protected:
    AimedBossAttackCommand(AttackIntensity intensity, std::shared_ptr<AimedShotIntensityVO> record,
                           bool turnsToTarget);

    // Falls back to the boss's projectile range + 6, then starts the intro.
    void ExecuteActual() override;
    void HandleOnBossTelegraphLoopStart() override;
    void HandleTelegraphLoopComplete() override;
    void DisposeSelf() override;

    kvo::zeph::Character* Character() const { return m_Character.get(); }

private:
    void UpdateAimAtCharacterLane();
    void UnsubscribeLaneChange();

    std::shared_ptr<AimedShotIntensityVO> m_Record;
    bool m_TurnsToTarget;
    platform::Ref<kvo::zeph::Character> m_Character;
    Lane m_TargetLane = Lane::MIDDLE;
    bool m_HasTelegraphTargetBeenSet = false;
    uint32_t m_ActiveTelegraphTargetID = 0;
    bool m_IsSubscribedToLaneChange = false;
};

}  // namespace kvo::zeph
