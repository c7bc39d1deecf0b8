/*
 * Declares an attack command built from base class hooks and private handlers that pass control
 * from one step to the next. The handlers share the chosen lanes, the captured collider shape, one
 * sideways tween and one roll controller; each of the last two has a helper that ends it before it
 * is replaced or the command is disposed.
 */
#pragma once
// The Junkyard boss's roll: it backs off, faces down the track, jumps onto a side lane and rolls
// from behind the character through the middle and that side lane, on past the camera, and drops
// back in from above. Once past the character it cannot be dazed.
#include <memory>

#include "bosses/common/boss_base_attack_command.hpp"
#include "bosses/junkyard/junkyard_attack_roll_intensity_vo.hpp"
#include "bosses/junkyard/junkyard_roll_controller.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "platform/tween/tween.hpp"

namespace platform::physics {
class BoxCollider;
}

namespace kvo::zeph {

class JunkyardAttackRollCommand : public BossBaseAttackCommand {
public:
    // The roll's completion sets the finish trigger, so this duration has to outlast the roll.
    static constexpr float ATTACK_LOOP_DURATION = 1000.0f;
    // Added to the boss's projectile range: a range of 20 gives a back-off distance of 26.
    static constexpr float ARTILLERY_RANGE_EXTRA = 6.0f;
    static constexpr float ARTILLERY_RANGE_SPEED = 5.0f;
    static constexpr float FACE_DOWN_TRACK_SPEED_MULTIPLIER = 3.0f;
    static constexpr float SIDEWAYS_SPEED = 10.0f;
    // Both heights are paired with ROLL_COLLIDER_SIZE_Y, so changing that size moves the edges in
    // the telegraph and the roll alike.
    static constexpr float TELEGRAPH_COLLIDER_CENTRE_Y = 3.5f;
    static constexpr float ROLL_COLLIDER_CENTRE_Y = 1.0f;
    static constexpr float ROLL_COLLIDER_SIZE_Y = 2.0f;
    static constexpr float LEFT_SIDE_BELOW = 0.5f;

    explicit JunkyardAttackRollCommand(AttackIntensity intensity);

    bool IsBossImmuneToDaze() const override;

    const JunkyardRollController::TargetLanes& TargetLanes() const { return m_TargetLanes; }
    float RollSpeed() const { return m_RollSpeed; }
    const JunkyardAttackRollIntensityVO& IntensityVO() const { return *m_IntensityVO; }
    JunkyardRollController* RollController() const { return m_RollController.get(); }

protected:
    void ExecuteActual() override;
    void HandleOnBossTelegraphLoopStart() override;
    void HandleOnBossAttackLoopStart() override;
    void HandleAttackComplete() override;
    void DisposeSelf() override;
    // Runs once the boss is in its lane. An override must call this version or BeginAttackIntro
    // itself, or the intro does not start.
    virtual void HandleMoveToTargetLaneComplete();

private:
    void HandleOnRangeChangeStart();
    void HandleLaneReached();
    void HandleRollComplete();
    void SetColliderHeight(float centreY, float sizeY);
    void RestoreCollider();
    void StopListeningToRangeChange();
    void DisposeSidewaysTween();
    void DisposeRollController();

    // Both stay NONE until the range change event picks a side.
    JunkyardRollController::TargetLanes m_TargetLanes = {LaneTarget::NONE, LaneTarget::NONE};
    std::shared_ptr<JunkyardAttackRollIntensityVO> m_IntensityVO;
    float m_RollSpeed = 0.0f;
    platform::Ref<platform::physics::BoxCollider> m_Collider;
    // Filled in the constructor, and meaningful only while m_Collider is set.
    platform::Vec3 m_ColliderCentre = platform::Vec3(0.0f);
    platform::Vec3 m_ColliderSize = platform::Vec3(0.0f);
    std::shared_ptr<JunkyardRollController> m_RollController;
    platform::tween::Tween m_SidewaysTween;
    bool m_IsListeningToRangeChange = false;
};

}  // namespace kvo::zeph
