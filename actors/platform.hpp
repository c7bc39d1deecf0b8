#pragma once
// A platform the character can stand on. Its kind and root; its behaviour is added in place.
#include "actors/abstract_actor.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

class Platform : public AbstractActor {
public:
    ActorType Type() const override { return ActorType::PLATFORM; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->EnvironmentRoot.get() : nullptr;
    }
};

}  // namespace kvo::zeph
