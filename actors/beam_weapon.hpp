#pragma once
// A boss's beam attack. Its kind and root; its behaviour is added in place.
#include "actors/abstract_actor.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

class BeamWeapon : public AbstractActor {
public:
    ActorType Type() const override { return ActorType::BOSS_BEAM_WEAPON; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->EnvironmentRoot.get() : nullptr;
    }
};

}  // namespace kvo::zeph
