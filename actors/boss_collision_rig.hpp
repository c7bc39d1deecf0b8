#pragma once
// The boss's contact volumes that travel with the character. So far it keeps level with the
// character: its speed is the character's.
#include "actors/abstract_actor.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

class BossCollisionRig : public AbstractActor {
public:
    ActorType Type() const override { return ActorType::BOSS_COLLISION_RIG; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->EnvironmentRoot.get() : nullptr;
    }

    // The session's speed becomes the character's, then the base update moves it.
    void UpdateSelf(float deltaTime) override;
};

}  // namespace kvo::zeph
