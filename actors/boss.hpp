#pragma once
// The stage's boss. Its kind and root; its behaviour is added in place.
#include "actors/abstract_actor.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

class Boss : public AbstractActor {
public:
    ActorType Type() const override { return ActorType::BOSS; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->EnvironmentRoot.get() : nullptr;
    }
};

}  // namespace kvo::zeph
