/*
 * Runs a pooled weapon through one throw. InitFromPool sets the speed, the yaw and the game-over
 * subscription, and a callback one frame later fixes the lane. From then on UpdateSelf compares
 * the weapon with the ground of that lane and culls it on contact. ResetToPool clears what the
 * throw left behind, so the same object can serve another.
 */
#include "actors/weapon.hpp"

#include <cmath>

#include "actors/actor_effect_spawner.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/math/math_util.hpp"
#include "platform/math/rotation.hpp"
#include "run/modules/collision_module.hpp"
#include "run/modules/i_ground_height_source.hpp"
#include "run/sessions/detail/run_tuning.hpp"
#include "run/sessions/weapon_session.hpp"

namespace kvo::zeph {

// Dividing by the LEFT offset makes the result independent of which side LEFT lies on. With an
// offset of -2, X = -1.9 gives 0.95, rounds to 1 and is LEFT; X = 2.1 gives -1.05 and is RIGHT; X
// = 1 gives -0.5, rounds to zero and is MIDDLE.
Lane Weapon::LaneForVirtualX(float virtualX, float leftLaneOffset) {
    const float n = platform::roundHalfEven(virtualX / leftLaneOffset);
    if (n > 0.0f) return Lane::LEFT;
    if (n < 0.0f) return Lane::RIGHT;
    return Lane::MIDDLE;
}

void Weapon::InitFromPool(std::shared_ptr<AbstractActorSession> session) {
    AbstractActor::InitFromPool(std::move(session));
    // The parameter has been moved from, so the session is read back through Session(). The cast
    // yields null for another session type, and the yaw then falls back to 0.
    m_WeaponSession = std::dynamic_pointer_cast<kvo::zeph::WeaponSession>(Session());
    const InitialSetupDefinition& setup = detail::RequireRunInitialSetup("Weapon");
    if (Session()) Session()->Speed = setup.WeaponThrowSpeed;
    const auto definition = m_WeaponSession ? m_WeaponSession->Definition() : nullptr;
    if (Orientation)
        Orientation->setLocalRotation(
            platform::euler(0.0f, definition ? definition->InitialThrowYaw : 0.0f, 0.0f));
    m_GameOver.Subscribe(GameDataManager(), [this] { HandleGameOver(); });
    // The thrower places the weapon after this; a later placement's weapon is left alone.
    platform::Ref<Weapon> self(this);
    const uint32_t uid = Session() ? Session()->UID() : 0;
    // A pooled object can outlive its throw, so a live reference alone does not prove it is the
    // same one; the session UID does.
    velmo::UpdateHandle::CallNextFrame([self, uid] {
        Weapon* weapon = self.get();
        if (!weapon || weapon->HasBeenFlaggedForCulling() || !weapon->Session() ||
            weapon->Session()->UID() != uid)
            return;
        weapon->DetermineNearestLane();
    });
}

void Weapon::DetermineNearestLane() {
    const InitialSetupDefinition& setup = detail::RequireRunInitialSetup("Weapon");
    const float* left = setup.LaneOffsets.find(Lane::LEFT);
    m_NearestLane = LaneForVirtualX(VirtualPositionX(), left ? *left : 0.0f);
}

void Weapon::UpdateSelf(float deltaTime) {
    AbstractActor::UpdateSelf(deltaTime);
    // The base update may already have culled the weapon, which must not then hit the ground as
    // well.
    if (HasBeenFlaggedForCulling()) return;
    if (Orientation && Position) {
        const InitialSetupDefinition& setup = detail::RequireRunInitialSetup("Weapon");
        // The spin is multiplied on the left, so it turns about Position's right axis in world
        // space and the axis does not tumble with the model.
        const platform::Quat spin =
            platform::angleAxis(setup.WeaponThrowPitchSpeed * deltaTime, Position->right());
        Orientation->setRotation(spin * Orientation->rotation());
    }
    // The lane is empty until the next-frame callback has run, so a fresh throw spins but cannot
    // break yet.
    if (!m_NearestLane || !GameDataManager() || !GameDataManager()->GroundHeightSource) return;
    const float ground =
        GameDataManager()->GroundHeightSource->GetGroundHeightAtVirtualZ(VirtualPositionZ(), *m_NearestLane);
    const float height = VirtualPositionY() + (Position ? Position->localPosition().y : 0.0f);
    // Equal heights do not count as a hit; the ground must be strictly higher.
    if (ground <= height) return;
    Cull();
    ActorEffectSpawner::Spawn(*this, GROUND_HIT_EFFECT_ID,
                              platform::Vec3(VirtualPositionX(), ground, VirtualPositionZ()), 0.0f);
}

void Weapon::Cull() {
    if (kvo::zeph::CollisionModule* collision = CollisionModule()) collision->SetIsCollidable(false);
    AbstractActor::Cull();
}

void Weapon::HandleGameOver() {
    ActorEffectSpawner::SpawnPoof(*this, PoofSize::SMALL);
    Cull();
}

void Weapon::ResetToPool() {
    // Without this the next throw would test against the old lane until its own is known.
    m_NearestLane.reset();
    m_GameOver.Unsubscribe();
    if (Position) Position->setLocalPosition(platform::Vec3(0.0f));
    if (Orientation) Orientation->setLocalRotation(platform::identityQuat());
    AbstractActor::ResetToPool();
}

void Weapon::DisposeSelf() {
    // The subscribed callback captures a raw this, so it must go even when disposal comes without
    // a prior ResetToPool.
    m_GameOver.Unsubscribe();
    AbstractActor::DisposeSelf();
}

}  // namespace kvo::zeph
