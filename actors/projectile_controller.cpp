/*
 * Runs the control of a projectile from accepting three actors to a single end. The constructor
 * takes hold of the actors and subscribes to them, and each update of the projectile then drives
 * the subclass hooks through HandleSelfUpdating. Arrival and the loss of an actor both go through
 * KillProjectile, which disposes first and raises the completion event afterwards. DisposeSelf
 * drops m_Self, possibly the last owner, so the methods that end a running control hold a local
 * copy of it while they still touch members.
 */
#include "actors/projectile_controller.hpp"

#include "actors/abstract_actor.hpp"
#include "actors/projectile.hpp"
#include "run/sessions/abstract_actor_session.hpp"

namespace kvo::zeph {

ProjectileController::HeldActor ProjectileController::Hold(AbstractActor* actor) {
    HeldActor held;
    held.Actor = actor;
    if (actor && actor->Session()) held.SessionUID = actor->Session()->UID();
    return held;
}

// Checks the session UID as well as the pointer, because a pooled actor can be back in play under
// a new session. An actor held with UID 7 that now carries UID 9 yields null.
AbstractActor* ProjectileController::Live(const HeldActor& held) {
    AbstractActor* actor = held.Actor.get();
    if (!actor || actor->IsDisposed() || !actor->Session() || actor->Session()->UID() != held.SessionUID)
        return nullptr;
    return actor;
}

ProjectileController::ProjectileController(Projectile* projectile, AbstractActor* source,
                                           AbstractActor* target)
    : m_Projectile(Hold(projectile)), m_SourceActor(Hold(source)), m_TargetActor(Hold(target)) {
    if (!Live(m_Projectile) || !Live(m_SourceActor) || !Live(m_TargetActor)) {
        // m_Self is still empty here, so Start sees a disposed controller and returns it without
        // making it own itself. No completion event is raised on this path.
        Dispose();
        return;
    }
    // Fixed once, while DistanceCovered follows the live source. A source at 10 and a target at 40
    // give 30; a projectile at 25 has then covered 15, or 0.5 of the way.
    m_DistanceToTravel = target->VirtualPositionZ() - source->VirtualPositionZ();
    for (AbstractActor* actor : {static_cast<AbstractActor*>(projectile), source, target}) Subscribe(actor);
    projectile->OnSelfUpdating.add(this, &ProjectileController::HandleSelfUpdating);
}

ProjectileController::~ProjectileController() = default;

Projectile* ProjectileController::ControlledProjectile() const {
    return static_cast<Projectile*>(Live(m_Projectile));
}
AbstractActor* ProjectileController::SourceActor() const {
    return Live(m_SourceActor);
}
AbstractActor* ProjectileController::TargetActor() const {
    return Live(m_TargetActor);
}

float ProjectileController::DistanceCovered() const {
    const AbstractActor* projectile = Live(m_Projectile);
    const AbstractActor* source = Live(m_SourceActor);
    if (!projectile || !source) return 0.0f;
    return projectile->VirtualPositionZ() - source->VirtualPositionZ();
}

float ProjectileController::RelativeDistanceCovered() const {
    // A source at or ahead of its target has nothing to cover: the shot is at its end.
    if (!HasDistanceToTravel()) return 1.0f;
    return DistanceCovered() / m_DistanceToTravel;
}

void ProjectileController::Subscribe(AbstractActor* actor) {
    actor->OnShouldBeCulled.add(this, &ProjectileController::OnLosingKeyActor);
    actor->OnActorDisposed.add(this, &ProjectileController::OnLosingKeyActor);
}

void ProjectileController::Unsubscribe(AbstractActor* actor) {
    if (!actor) return;
    actor->OnShouldBeCulled.remove(this, &ProjectileController::OnLosingKeyActor);
    actor->OnActorDisposed.remove(this, &ProjectileController::OnLosingKeyActor);
}

void ProjectileController::HandleSelfUpdating(float deltaTime) {
    if (IsDisposed()) return;
    const std::shared_ptr<ProjectileController> keep = m_Self;
    if (!Live(m_Projectile) || !Live(m_SourceActor) || !Live(m_TargetActor)) {
        KillProjectile();
        return;
    }
    // Nothing to travel: the shot has arrived, and the path is not shaped by a division by it.
    if (HasDistanceToTravel()) {
        InternalOnSelfUpdating(deltaTime);
        // The hook may itself have ended the control, in which case the completion hook must not
        // run.
        if (IsDisposed() || !IsProjectileControlComplete()) return;
    }
    InternalOnHandleProjectileControlComplete();
    KillProjectile();
}

void ProjectileController::OnLosingKeyActor(AbstractActor*) {
    if (IsDisposed()) return;
    const std::shared_ptr<ProjectileController> keep = m_Self;
    KillProjectile();
}

void ProjectileController::Dispose() {
    const std::shared_ptr<ProjectileController> keep = m_Self;
    velmo::VAbstractDisposable::Dispose();
}

void ProjectileController::KillProjectile() {
    if (IsDisposed()) return;
    const std::shared_ptr<ProjectileController> keep = m_Self;
    // Disposing first makes a nested call from a listener return at the check above, so the event
    // is raised once.
    Dispose();
    OnProjectileHandlingComplete.raise(this);
    OnProjectileHandlingComplete.clear();
}

void ProjectileController::DisposeSelf() {
    // The subscriptions go even from an actor that now carries another session; only our own
    // projectile is culled.
    for (const HeldActor* held : {&m_Projectile, &m_SourceActor, &m_TargetActor})
        Unsubscribe(held->Actor.get());
    if (Projectile* projectile = static_cast<Projectile*>(m_Projectile.Actor.get()))
        projectile->OnSelfUpdating.remove(this, &ProjectileController::HandleSelfUpdating);
    // Culled only after the handlers are gone, so the cull cannot call back into OnLosingKeyActor.
    if (Projectile* projectile = ControlledProjectile()) projectile->Cull();
    m_Self.reset();
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
