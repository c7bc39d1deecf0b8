#pragma once
// The Junkyard boss's roll along the track: from behind the character through it, its target
// lanes' ground volumes on while it passes the character's collision range, on past the camera,
// then a drop back in from above at its projectile range.
#include <array>
#include <functional>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/tween/tween.hpp"
#include "run/sessions/lane_target.hpp"

namespace kvo::zeph {

class Boss;

class JunkyardRollController : public velmo::VAbstractDisposable {
public:
    using TargetLanes = std::array<LaneTarget, 2>;

    static constexpr float BEYOND_PLAYER_DISTANCE = 2.5f;
    static constexpr float PAST_CAMERA_MARGIN = 5.0f;
    static constexpr float CAMERA_SHAKE_DURATION = 0.5f;
    static constexpr float DROP_HEIGHT = 10.0f;
    static constexpr float DROP_SPEED = 50.0f;
    static constexpr const char* DROP_SFX = "WhirrikAttackRollDrop.asset";

    // Starts the roll at once. A roll speed that is not positive throws std::invalid_argument.
    JunkyardRollController(Boss* boss, float attackSpeed, const TargetLanes& targetLanes);

    // Raised once, when the boss is back on the ground after the roll.
    platform::Event<> OnAttackComplete;

    // The boss has passed the character's virtual Z less 2.5.
    bool HasMovedBeyondPlayer() const;
    float CollisionRange() const { return m_CollisionRange; }
    float FarTarget() const { return m_FarTarget; }

protected:
    void DisposeSelf() override;

private:
    void MoveTo(float target, std::function<void()> next);
    void EnterCollisionRange();
    void LeaveCollisionRange();
    void ApproachCamera();
    void PastCamera();
    void SetCollisions(bool enabled);
    void DisposeDistanceTween();

    platform::Ref<kvo::zeph::Boss> m_Boss;
    float m_AttackSpeed;
    TargetLanes m_TargetLanes;
    float m_CollisionRange = 0.0f;
    float m_FarTarget = 0.0f;
    bool m_AreCollisionsEnabled = false;
    platform::tween::Tween m_DistanceTween;
    platform::tween::Sequence m_HeightSequence;
};

}  // namespace kvo::zeph
