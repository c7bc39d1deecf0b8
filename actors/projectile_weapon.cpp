/*
 * Ties a pooled launcher to its session and passes the frame step to listeners. InitFromPool takes
 * the typed session and hides the shadow, UpdateSelf raises the progress event after the base
 * update, and ResetToPool undoes pose and listeners for the next use.
 */
#include "actors/projectile_weapon.hpp"

#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/projected_shadow.hpp"
#include "run/sessions/projectile_weapon_session.hpp"

namespace kvo::zeph {

void ProjectileWeapon::InitFromPool(std::shared_ptr<AbstractActorSession> session) {
    AbstractActor::InitFromPool(session);
    m_ProjectileWeaponSession =
        std::dynamic_pointer_cast<kvo::zeph::ProjectileWeaponSession>(std::move(session));
    if (platform::render::ProjectedShadow* shadow = BlobShadow()) shadow->setOpacity(0.0f);
}

void ProjectileWeapon::UpdateSelf(float deltaTime) {
    AbstractActor::UpdateSelf(deltaTime);
    OnProjectileProgress.raise(deltaTime);
}

platform::render::ProjectedShadow* ProjectileWeapon::BlobShadow() {
    // The flag, not the pointer, records the search, so a launcher without a shadow is not
    // searched again on later calls.
    if (!m_HasLookedForShadow) {
        m_HasLookedForShadow = true;
        m_BlobShadow = object().getInChildren<platform::render::ProjectedShadow>(true);
    }
    return m_BlobShadow.get();
}

void ProjectileWeapon::ResetToPool() {
    if (Position) Position->setLocalPosition(platform::Vec3(0.0f));
    if (Orientation) Orientation->setLocalRotation(platform::identityQuat());
    OnProjectileProgress.clear();
    AbstractActor::ResetToPool();
}

void ProjectileWeapon::DisposeSelf() {
    OnProjectileProgress.clear();
    m_ProjectileWeaponSession.reset();
    AbstractActor::DisposeSelf();
}

}  // namespace kvo::zeph
