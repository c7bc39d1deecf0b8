#pragma once
// The ability bomb. Its kind and root; its behaviour is added in place.
#include "actors/abstract_actor.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

class Bomb : public AbstractActor {
public:
    ActorType Type() const override { return ActorType::BOMB; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->WeaponRoot.get() : nullptr;
    }
};

}  // namespace kvo::zeph
