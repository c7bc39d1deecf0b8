#pragma once
// A boss's projectile launcher. Its kind and root; its behaviour is added in place.
#include "actors/abstract_actor.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

class ProjectileWeapon : public AbstractActor {
public:
    ActorType Type() const override { return ActorType::BOSS_PROJECTILE_WEAPON; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->EnvironmentRoot.get() : nullptr;
    }
};

}  // namespace kvo::zeph
