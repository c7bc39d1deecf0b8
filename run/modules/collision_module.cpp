/*
 * Subscribes one handler to the enabled detectors under the actor and raises their contacts again
 * with the actor added, unless collisions are switched off. The list is a snapshot, so
 * RefreshCollisionDetector has to run again when detectors are added or enabled.
 */
#include "run/modules/collision_module.hpp"

#include "actors/abstract_actor.hpp"
#include "platform/core/object.hpp"
#include "run/modules/collision_detector.hpp"

namespace kvo::zeph {

void CollisionModule::Init(AbstractActor* actor) {
    AbstractModule::Init(actor);
    RefreshCollisionDetector();
    m_IsCollidable = true;
}

void CollisionModule::Unsubscribe() {
    for (const platform::Ref<CollisionDetector>& detector : m_CollisionDetectors) {
        if (detector) detector->OnCollisionDetected.remove(this, &CollisionModule::HandleCollisionDetected);
    }
}

void CollisionModule::RefreshCollisionDetector() {
    // Without this, a detector found again would hold the handler twice and report one contact two
    // times.
    Unsubscribe();
    m_CollisionDetectors.clear();
    if (!Actor()) return;
    Actor()->sceneObject().getAllInChildren(m_Found);
    for (CollisionDetector* detector : m_Found) {
        if (!detector->enabled()) continue;
        m_CollisionDetectors.emplace_back(detector);
        detector->OnCollisionDetected.add(this, &CollisionModule::HandleCollisionDetected);
    }
}

void CollisionModule::HandleCollisionDetected(platform::physics::Collider* other) {
    if (!m_IsCollidable) return;
    OnCollisionDetected.raise(Actor(), other);
}

void CollisionModule::DisposeSelf() {
    for (const platform::Ref<CollisionDetector>& detector : m_CollisionDetectors) {
        // The detector's own disposal clears its event, and this module's handler goes with it.
        if (detector) detector->Dispose();
    }
    m_CollisionDetectors.clear();
    OnCollisionDetected.clear();
    AbstractModule::DisposeSelf();
}

}  // namespace kvo::zeph
