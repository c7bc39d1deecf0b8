#pragma once
// The rig that carries the run's camera along the track. Its kind and root; its behaviour is added in place.
#include "actors/abstract_actor.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

class CameraRig : public AbstractActor {
public:
    ActorType Type() const override { return ActorType::CAMERA_RIG; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->EnvironmentRoot.get() : nullptr;
    }
};

}  // namespace kvo::zeph
