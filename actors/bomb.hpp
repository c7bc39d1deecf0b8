#pragma once
// The ability bomb. Its kind, root and hit damage; its behaviour is added in place.
#include <cstdint>

#include "actors/abstract_actor.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

class Bomb : public AbstractActor {
public:
    ActorType Type() const override { return ActorType::BOMB; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->WeaponRoot.get() : nullptr;
    }

    // A direct hit: the BOMB ability's stat at the player's level of it, rounded half to even;
    // 0 without the ability in the content.
    int32_t GetDamage() const;
};

}  // namespace kvo::zeph
