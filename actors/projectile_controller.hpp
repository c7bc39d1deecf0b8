#pragma once
// Steers a projectile from a source actor towards a target actor. It reacts to the projectile's
// update before the projectile moves (the subclass shapes the path, then the completion test
// runs), and ends the control once the projectile has covered the distance to travel or when one
// of the three actors leaves play. A distance to travel of MIN_DISTANCE_TO_TRAVEL or less counts as
// covered at the first update, before the subclass would divide by it. The actors are held with the
// session they carried at the start: a pooled actor that now carries another session counts as
// gone. A running controller keeps itself alive until its control ends.
#include <cstdint>
#include <memory>
#include <utility>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"

namespace kvo::zeph {

class AbstractActor;
class Projectile;

class ProjectileController : public velmo::VAbstractDisposable {
public:
    // Makes a controller of a kind and keeps it alive while it controls.
    template <typename T, typename... Args>
    static std::shared_ptr<T> Start(Args&&... args) {
        std::shared_ptr<T> controller = std::make_shared<T>(std::forward<Args>(args)...);
        if (!controller->IsDisposed()) controller->m_Self = controller;
        return controller;
    }

    static constexpr float MIN_DISTANCE_TO_TRAVEL = 1e-5f;

    ~ProjectileController() override;

    // Ends the control without raising OnProjectileHandlingComplete.
    void Dispose() override;
    // Ends the control: disposes the controller (the projectile is culled), then raises
    // OnProjectileHandlingComplete. Once only; safe from inside the subclass's hooks.
    void KillProjectile();

    // Raised once when the control ends, after the controller has disposed itself.
    platform::Event<ProjectileController*> OnProjectileHandlingComplete;

    float DistanceToTravel() const { return m_DistanceToTravel; }
    // The projectile's virtual Z less the source's, read live.
    float DistanceCovered() const;
    // DistanceCovered / DistanceToTravel; 1 when there is no distance to travel.
    float RelativeDistanceCovered() const;
    bool HasDistanceToTravel() const { return m_DistanceToTravel > MIN_DISTANCE_TO_TRAVEL; }

    Projectile* ControlledProjectile() const;
    AbstractActor* SourceActor() const;
    AbstractActor* TargetActor() const;

protected:
    // Without one of the three actors the control ends at once.
    ProjectileController(Projectile* projectile, AbstractActor* source, AbstractActor* target);

    void DisposeSelf() override;
    virtual void InternalOnSelfUpdating(float deltaTime) { (void)deltaTime; }
    virtual void InternalOnHandleProjectileControlComplete() {}
    virtual bool IsProjectileControlComplete() const { return DistanceCovered() >= m_DistanceToTravel; }

    float m_DistanceToTravel = 0.0f;

private:
    struct HeldActor {
        platform::Ref<AbstractActor> Actor;
        uint32_t SessionUID = 0;
    };
    static HeldActor Hold(AbstractActor* actor);
    // The actor while it still carries the session it had at the start, otherwise null.
    static AbstractActor* Live(const HeldActor& held);

    void HandleSelfUpdating(float deltaTime);
    void OnLosingKeyActor(AbstractActor* actor);
    void Subscribe(AbstractActor* actor);
    void Unsubscribe(AbstractActor* actor);

    HeldActor m_Projectile;
    HeldActor m_SourceActor;
    HeldActor m_TargetActor;
    std::shared_ptr<ProjectileController> m_Self;
};

}  // namespace kvo::zeph
