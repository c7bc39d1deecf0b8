#pragma once
// The boss's contact volume that travels with the character. Its kind and root; its behaviour is added in
// place.
#include "actors/abstract_actor.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

class BossCollisionRig : public AbstractActor {
public:
    ActorType Type() const override { return ActorType::BOSS_COLLISION_RIG; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->EnvironmentRoot.get() : nullptr;
    }
};

}  // namespace kvo::zeph
