/*
 * Recomputes the tire's height and angles on each update from the relative distance covered and
 * the elapsed time. The constructor records the start height and stretches the travel distance,
 * and the update relies on both.
 */
#include "bosses/city/city_tire_shot_controller.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/projectile.hpp"
#include "platform/core/transform.hpp"

namespace kvo::zeph {

CityTireShotController::CityTireShotController(Projectile* projectile, Boss* boss, Character* character)
    : ProjectileController(projectile, boss, character) {
    if (Projectile* tire = ControlledProjectile()) m_StartHeight = tire->VirtualPositionY();
    m_StartToApexDelta = PROJECTILE_APEX_HEIGHT - m_StartHeight;
    // Stretching the distance by 1.5 puts the original distance at relative 2/3, where the sine
    // below reaches zero and the tire touches down.
    m_DistanceToTravel *= PROJECTILE_TRAVEL_DISTANCE_MULTIPLIER;
}

void CityTireShotController::InternalOnSelfUpdating(float deltaTime) {
    Projectile* tire = ControlledProjectile();
    if (!tire) return;
    m_ElapsedTime += deltaTime;
    const float relative = RelativeDistanceCovered();
    // Only the base line and the amplitude use the clamped value; the sine and the roll keep
    // following the raw one.
    const float clamped = std::clamp(relative, 0.0f, 1.0f);
    const float line = m_StartHeight + (PROJECTILE_TARGET_HEIGHT - m_StartHeight) * clamped;
    // The amplitude blends so that the second bounce peaks at the apex height: at relative 1 the
    // line is 1 and the amplitude 5 - 1 = 4, giving 5.
    const float amplitude =
        m_StartToApexDelta + clamped * (PROJECTILE_APEX_HEIGHT - line - m_StartToApexDelta);
    tire->SetVirtualPositionY(line + std::fabs(std::sin(relative * std::numbers::pi_v<float> *
                                                        PROJECTILE_TRAVEL_DISTANCE_MULTIPLIER)) *
                                         amplitude);
    // The roll is 90 degrees at relative 2/3 and 135 at 1.
    if (platform::Transform* orientation = tire->Orientation.get()) {
        const platform::Vec3 angles = orientation->localEulerAngles();
        orientation->setLocalEulerAngles(platform::Vec3(
            angles.x, angles.y,
            relative * PROJECTILE_Z_ROTATION_AT_TARGET * PROJECTILE_TRAVEL_DISTANCE_MULTIPLIER));
    }
    // Spin and wobble go on a separate transform, so they don't overwrite the roll.
    if (platform::Transform* visual = tire->Visual.get()) {
        const platform::Vec3 angles = visual->localEulerAngles();
        visual->setLocalEulerAngles(platform::Vec3(angles.x, SPIN_DEGREES_PER_SECOND * m_ElapsedTime,
                                                   WOBBLE_DEGREES * std::sin(WOBBLE_PACE * m_ElapsedTime)));
    }
}

}  // namespace kvo::zeph
