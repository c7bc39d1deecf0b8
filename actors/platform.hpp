#pragma once
// Raised ground the character can run on; the director answers the ground height over it, and
// the base actor moves and culls it.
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
