/*
 * Sets a bullet up once in the constructor and afterwards changes just its height on each update.
 * The start height is stored before the random shift, so the descent ends at the unshifted height.
 * The reveal tween is kept as a member so that disposal can stop it before the base class cleans
 * up.
 */
#include "bosses/library/library_attack_gun_bullet_controller.hpp"

#include <algorithm>

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/projectile.hpp"
#include "platform/core/random.hpp"
#include "platform/core/transform.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "run/modules/lane_module.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

LibraryAttackGunBulletController::LibraryAttackGunBulletController(Projectile* projectile, Boss* boss,
                                                                   Character* character)
    : ProjectileController(projectile, boss, character) {
    // If the base constructor has left this controller disposed, nothing more is set up.
    if (IsDisposed()) return;
    m_InitialYOffset = projectile->VirtualPositionY();
    m_DistanceToTravel *= PROJECTILE_TRAVEL_DISTANCE_MULTIPLIER;
    if (platform::Transform* position = projectile->Position.get()) {
        // Zero scale has to come first, since the tween grows from the current scale to 1.
        position->setLocalScale(platform::Vec3(0.0f));
        m_RevealAnim = platform::tween::localScale(position, 1.0f, REVEAL_DURATION);
        m_RevealAnim.ease(platform::tween::Ease::InBack);
        m_RevealAnim.target(this);
        DeltaTimeManager::RegisterTweener(m_RevealAnim);
    }
    // Without a lane module the bullet takes the middle lane's tilt.
    const Lane lane = projectile->LaneModule() ? projectile->LaneModule()->CurrentLane() : Lane::MIDDLE;
    if (platform::Transform* orientation = projectile->Orientation.get()) {
        switch (lane) {
            case Lane::LEFT:
                orientation->setLocalEulerAngles(
                    platform::Vec3(0.0f, 0.0f, platform::random().range(0.0f, 40.0f)));
                break;
            case Lane::MIDDLE:
                orientation->setLocalEulerAngles(
                    platform::Vec3(0.0f, 0.0f, platform::random().range(-10.0f, -60.0f)));
                break;
            case Lane::RIGHT:
                orientation->setLocalEulerAngles(
                    platform::Vec3(0.0f, 0.0f, platform::random().range(0.0f, -40.0f)));
                break;
            default:
                break;
        }
    }
    // One draw serves all three axes, so the bullet shifts along a diagonal, by up to 0.1 either
    // way on each axis.
    const float jitter = platform::random().range(-JITTER, JITTER);
    projectile->SetVirtualPosition(projectile->VirtualPositionX() + jitter,
                                   projectile->VirtualPositionY() + jitter,
                                   projectile->VirtualPositionZ() + jitter);
}

void LibraryAttackGunBulletController::InternalOnSelfUpdating(float) {
    Projectile* projectile = ControlledProjectile();
    if (!projectile) return;
    // The clamp keeps the height between the top and the start. From a start of 1.0 the top is
    // 3.5: p = 0 gives 3.5, p = 0.5 gives 2.25 and p = 1 gives 1.0.
    const float p = std::clamp(RelativeDistanceCovered(), 0.0f, 1.0f);
    const float top = m_InitialYOffset + PROJECTILE_ADDITIONAL_Y_OFFSET;
    projectile->SetVirtualPositionY(top + (m_InitialYOffset - top) * p);
}

void LibraryAttackGunBulletController::DisposeSelf() {
    DeltaTimeManager::DisposeTweener(m_RevealAnim);
    ProjectileController::DisposeSelf();
}

}  // namespace kvo::zeph
