#pragma once
// Brings one minion of the obstacle mode out of its portal: the minion starts at the portal and,
// at least half again as fast as the character, runs forward to the place the director gave it,
// where it gets its own speed back. The controller reports once, when the minion is in place or
// has gone (died, left play, or its pooled actor now plays another minion).
#include "actors/pooled_actor_ref.hpp"
#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/event.hpp"

namespace kvo::zeph {

class Effect;
class Minion;

class ObstacleModeMinionPortalSpawnController : public velmo::VAbstractDisposable {
public:
    static constexpr float SPEED_BOOST = 1.5f;

    ObstacleModeMinionPortalSpawnController(Minion* minion, Effect* portal);
    ~ObstacleModeMinionPortalSpawnController() override;

    platform::Event<ObstacleModeMinionPortalSpawnController*> OnAnimateInFromPortalComplete;

    Minion* ControlledMinion() const { return m_Minion.get(); }
    float MinionTargetVirtualZ() const { return m_MinionTargetVirtualZ; }
    bool IsComplete() const { return m_IsComplete; }

protected:
    void DisposeSelf() override;

private:
    void HandleOnDeltaTime(float deltaTime);
    void HandleOnMinionDeath(Minion* minion);
    void Finish();
    void Unsubscribe();

    PooledActorRef<Minion> m_Minion;
    platform::Ref<Minion> m_SubscribedMinion;
    float m_MinionTargetVirtualZ = 0.0f;
    float m_MinionInitialSpeed = 0.0f;
    bool m_IsSubscribedToTimer = false;
    bool m_IsComplete = false;
};

}  // namespace kvo::zeph
