#pragma once
// Gathers the actor's collision detectors and passes their contacts on while the actor collides.
#include <vector>

#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "run/modules/abstract_module.hpp"

namespace platform::physics {
class Collider;
}

namespace kvo::zeph {

class CollisionDetector;

class CollisionModule : public AbstractModule {
public:
    ModuleSlot Slot() const override { return ModuleSlot::COLLISION; }
    // The actor and the other collider.
    platform::Event<AbstractActor*, platform::physics::Collider*> OnCollisionDetected;

    bool IsCollidable() const { return m_IsCollidable; }
    void SetIsCollidable(bool value) { m_IsCollidable = value; }

    // Collects the detectors and collides again.
    void Init(AbstractActor* actor) override;
    // Unsubscribes from the previous detectors, then collects the active ones in the actor's
    // hierarchy (the attached visual included) and subscribes to each.
    void RefreshCollisionDetector();
    // Held weakly: a detector sits on a pooled visual that may go before the actor.
    const std::vector<platform::Ref<CollisionDetector>>& CollisionDetectors() const {
        return m_CollisionDetectors;
    }

protected:
    void DisposeSelf() override;

private:
    void HandleCollisionDetected(platform::physics::Collider* other);
    void Unsubscribe();

    bool m_IsCollidable = true;
    std::vector<platform::Ref<CollisionDetector>> m_CollisionDetectors;
    // The search's list, kept for the next refresh.
    std::vector<CollisionDetector*> m_Found;
};

}  // namespace kvo::zeph
