#pragma once
// The rig that carries the run's camera along the track. So far it follows its target's virtual
// Z at the boss-fight pivot's distance ahead of it.
#include "actors/abstract_actor.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

class CameraRig : public AbstractActor {
public:
    ActorType Type() const override { return ActorType::CAMERA_RIG; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->EnvironmentRoot.get() : nullptr;
    }

    // Targets the run's character at the boss-fight framing's distance.
    void InitFromPool(std::shared_ptr<AbstractActorSession> session) override;

    // After every actor's update: the virtual-position update.
    void LookAtTarget(float deltaTime);

    AbstractActor* TargetActor() const { return m_TargetActor.get(); }
    void SetTargetActor(AbstractActor* target) { m_TargetActor = target; }
    // How far ahead of the target (in Z) the rig sits.
    float VirtualZFromTargetActor() const { return m_VirtualZFromTargetActor; }

private:
    void UpdateVirtualPosition(float deltaTime);

    platform::Ref<AbstractActor> m_TargetActor;
    float m_VirtualZFromTargetActor = 0.0f;
};

}  // namespace kvo::zeph
