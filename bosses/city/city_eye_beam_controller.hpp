#pragma once
// Where the City boss's eye beams point and what they hit: the ground volume of the target lane
// (and its air volume when asked) of the boss's collision rig.
#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "run/constants/lane.hpp"
#include "run/sessions/lane_target.hpp"

namespace platform::physics {
class BoxCollider;
}

namespace kvo::zeph {

class Boss;

class CityEyeBeamController : public velmo::VAbstractDisposable {
public:
    // World units of a beam at Z scale 1.
    static constexpr float BEAM_Z_LENGTH = 3.3738f;
    static constexpr float BEAM_ANIMATION_SHARE = 0.7f;
    static constexpr const char* INVALID_TARGET_SET =
        "No valid target was set! This attack will not work properly.";
    static constexpr const char* INVALID_TARGET_READ = "No valid target. Returning middle.";

    CityEyeBeamController(Lane target, Boss* boss);

    // LEFT, MIDDLE and RIGHT give their ground and air targets; anything else logs and changes
    // nothing.
    void SetTarget(Lane target);
    // The lane of the ground target, or MIDDLE (logged) without one.
    Lane Target() const;
    LaneTarget GroundTarget() const { return m_GroundTarget; }
    LaneTarget AirTarget() const { return m_AirTarget; }
    // The world position of the ground target's volume; the origin without one.
    platform::Vec3 TargetPosition() const;

    bool ActivateAirCollider = false;
    float BeamAttackDuration = 0.0f;
    float BeamAttackAnimationDuration() const { return BeamAttackDuration * BEAM_ANIMATION_SHARE; }

    void EnableAttackCollisions();
    void DisableAttackCollisions();

protected:
    void DisposeSelf() override;

private:
    LaneTarget m_GroundTarget = LaneTarget::NONE;
    LaneTarget m_AirTarget = LaneTarget::NONE;
    platform::Ref<platform::physics::BoxCollider> m_TargetCollider;
    platform::Ref<kvo::zeph::Boss> m_Boss;
    bool m_AreCollisionsEnabled = false;
};

}  // namespace kvo::zeph
