#pragma once
// A collectable item on the track. Its kind and root; its behaviour is added in place.
#include "actors/abstract_actor.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

class Pickup : public AbstractActor {
public:
    ActorType Type() const override { return ActorType::PICKUP; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->PickupRoot.get() : nullptr;
    }
};

}  // namespace kvo::zeph
