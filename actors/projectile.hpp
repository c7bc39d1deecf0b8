#pragma once
// A shot of a boss or a minion. It carries its session (damage, speed, shooter) and raises an
// update event before it moves, on which its controller steers it; it can kill the character.
#include <memory>

#include "actors/abstract_actor.hpp"
#include "actors/game_over_binding.hpp"
#include "actors/i_character_killer.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace platform::render {
class ProjectedShadow;
}

namespace kvo::zeph {

class ProjectileSession;

class Projectile : public AbstractActor, public ICharacterKiller {
public:
    // Transforms of the template.
    platform::Ref<platform::Transform> Position;
    platform::Ref<platform::Transform> Orientation;

    // Raised every update before the projectile's own movement.
    platform::Event<float> OnSelfUpdating;
    platform::Event<> OnNonDamagingCollisionDetected;

    ActorType Type() const override { return ActorType::PROJECTILE; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->EnvironmentRoot.get() : nullptr;
    }

    void InitFromPool(std::shared_ptr<AbstractActorSession> session) override;
    void ResetToPool() override;
    void UpdateSelf(float deltaTime) override;

    // The session when it is a projectile's, otherwise null.
    kvo::zeph::ProjectileSession* ProjectileSession() const;
    // A contact with a minion while the session causes no damage.
    void NonDamagingCollisionDetected() { OnNonDamagingCollisionDetected.raise(); }

    velmo::EventHandler& OnHandleCharacterKilledComplete() override {
        return m_OnHandleCharacterKilledComplete;
    }
    // Its part of the death is over at once.
    void OnHandleCharacterKilled() override {
        velmo::EventHandlerExtensions::Dispatch(m_OnHandleCharacterKilledComplete, this);
    }

protected:
    void DisposeSelf() override;

private:
    void HandleGameOver();
    // The projected shadow of the hierarchy, found on first use.
    platform::render::ProjectedShadow* DropShadow();

    velmo::EventHandler m_OnHandleCharacterKilledComplete;
    platform::Ref<platform::render::ProjectedShadow> m_DropShadow;
    bool m_HasLookedForDropShadow = false;
    GameOverBinding m_GameOver;
};

}  // namespace kvo::zeph
