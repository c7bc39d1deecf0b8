#pragma once
// A thrown weapon. Its kind and root; its behaviour is added in place.
#include "actors/abstract_actor.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

class Weapon : public AbstractActor {
public:
    ActorType Type() const override { return ActorType::WEAPON; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->WeaponRoot.get() : nullptr;
    }
};

}  // namespace kvo::zeph
