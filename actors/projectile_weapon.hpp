#pragma once
// A boss's projectile launcher: an emitter with its aiming pivot and a progress event each frame.
// The run pools it; no attack spawns one yet.
#include <memory>

#include "actors/abstract_actor.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace platform::render {
class ProjectedShadow;
}

namespace kvo::zeph {

class ProjectileWeaponSession;

class ProjectileWeapon : public AbstractActor {
public:
    platform::Ref<platform::Transform> Position;
    platform::Ref<platform::Transform> Orientation;

    // Every frame, with the frame's time step.
    platform::Event<float> OnProjectileProgress;

    ActorType Type() const override { return ActorType::BOSS_PROJECTILE_WEAPON; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->EnvironmentRoot.get() : nullptr;
    }

    void InitFromPool(std::shared_ptr<AbstractActorSession> session) override;
    void ResetToPool() override;
    void UpdateSelf(float deltaTime) override;

    kvo::zeph::ProjectileWeaponSession* ProjectileWeaponSession() const {
        return m_ProjectileWeaponSession.get();
    }
    // The blob shadow among the children, found on first use; null without one.
    platform::render::ProjectedShadow* BlobShadow();

protected:
    void DisposeSelf() override;

private:
    std::shared_ptr<kvo::zeph::ProjectileWeaponSession> m_ProjectileWeaponSession;
    platform::Vec3 m_Target = platform::Vec3(0.0f);
    platform::Ref<platform::render::ProjectedShadow> m_BlobShadow;
    bool m_HasLookedForShadow = false;
};

}  // namespace kvo::zeph
