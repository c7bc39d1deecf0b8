#pragma once
// A test actor of any type that writes its updates into a shared journal, may cull itself or
// spawn another probe from its update, and carries a collider on a body for contact reports.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/abstract_actor.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/box_collider.hpp"
#include "run/sessions/camera_rig_session.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph::test {

class ProbeActor : public AbstractActor {
public:
    ActorType Kind = ActorType::GAME_ACTOR;
    std::vector<std::string>* Journal = nullptr;
    bool CullOnNextUpdate = false;
    std::function<void(ProbeActor&)> OnUpdate;

    explicit ProbeActor(bool updatesLate = true) : AbstractActor(updatesLate) {}

    ActorType Type() const override { return Kind; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->EffectRoot.get() : nullptr;
    }
    void UpdateSelf(float deltaTime) override {
        if (Journal) Journal->push_back("update " + object().name());
        if (CullOnNextUpdate) {
            CullOnNextUpdate = false;
            Cull();
        }
        if (OnUpdate) OnUpdate(*this);
        AbstractActor::UpdateSelf(deltaTime);
    }
    void LateUpdateSelf(float) override {
        if (Journal) Journal->push_back("late " + object().name());
    }

    // A live probe at the given depth, with a box collider on a body.
    template <typename Probe = ProbeActor>
    static Probe* Make(const std::string& name, ActorType kind, float virtualZ,
                       std::vector<std::string>* journal) {
        platform::Object* object = platform::createObject(name);
        object->add<platform::physics::Body>();
        object->add<platform::physics::BoxCollider>();
        Probe* probe = object->add<Probe>();
        probe->Kind = kind;
        probe->Journal = journal;
        probe->InitFromPool(std::make_shared<CameraRigSession>());
        probe->SetVirtualPosition(0.0f, 0.0f, virtualZ);
        return probe;
    }
    platform::physics::Collider* Collider() { return object().get<platform::physics::BoxCollider>(); }
};

// A probe without a late update.
class OnTimeProbeActor : public ProbeActor {
public:
    OnTimeProbeActor() : ProbeActor(false) {}
};

}  // namespace kvo::zeph::test
