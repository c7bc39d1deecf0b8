/*
 * Resets a pooled shot when it takes a session, ties it to the game-over signal while in use, and
 * drops that tie and the killed-complete handlers on return to the pool or on disposal.
 */
#include "actors/projectile.hpp"

#include "actors/actor_effect_spawner.hpp"
#include "platform/core/object.hpp"
#include "platform/math/rotation.hpp"
#include "platform/render/projected_shadow.hpp"
#include "run/sessions/projectile_session.hpp"

namespace kvo::zeph {

kvo::zeph::ProjectileSession* Projectile::ProjectileSession() const {
    // A missing session also gives null, since the cast of a null pointer is null.
    return dynamic_cast<kvo::zeph::ProjectileSession*>(Session().get());
}

platform::render::ProjectedShadow* Projectile::DropShadow() {
    // The flag, not the pointer, marks the search as done, so a hierarchy without a shadow is
    // searched once rather than on every call.
    if (!m_HasLookedForDropShadow) {
        m_HasLookedForDropShadow = true;
        m_DropShadow = object().getInChildren<platform::render::ProjectedShadow>(true);
    }
    return m_DropShadow.get();
}

void Projectile::InitFromPool(std::shared_ptr<AbstractActorSession> session) {
    AbstractActor::InitFromPool(std::move(session));
    if (Orientation) Orientation->setRotation(platform::identityQuat());
    if (Visual) Visual->setRotation(platform::identityQuat());
    if (platform::render::ProjectedShadow* shadow = DropShadow()) shadow->setOpacity(0.0f);
    m_GameOver.Subscribe(GameDataManager(), [this] { HandleGameOver(); });
}

void Projectile::UpdateSelf(float deltaTime) {
    OnSelfUpdating.raise(deltaTime);
    AbstractActor::UpdateSelf(deltaTime);
}

void Projectile::HandleGameOver() {
    // The poof takes this actor as its source, so it is spawned before the cull.
    ActorEffectSpawner::SpawnPoof(*this, PoofSize::MEDIUM);
    Cull();
}

void Projectile::ResetToPool() {
    AbstractActor::ResetToPool();
    for (platform::Transform* t : {Position.get(), Orientation.get()}) {
        if (!t) continue;
        t->setLocalScale(platform::Vec3(1.0f));
        t->setLocalRotation(platform::identityQuat());
        t->setLocalPosition(platform::Vec3(0.0f));
    }
    m_GameOver.Unsubscribe();
    m_OnHandleCharacterKilledComplete.clear();
}

void Projectile::DisposeSelf() {
    m_OnHandleCharacterKilledComplete.clear();
    // The subscribed lambda holds a raw this, so it must be released before the object goes.
    m_GameOver.Unsubscribe();
    AbstractActor::DisposeSelf();
}

}  // namespace kvo::zeph
