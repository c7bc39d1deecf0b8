#pragma once
// A pickup: currency, weapon, health, energy or a weapon-skin unlock.
#include <string>

#include "run/constants/pickup_type.hpp"
#include "run/definitions/abstract_actor_definition.hpp"

namespace kvo::zeph {

class PickupDefinition : public AbstractActorDefinition {
public:
    PickupType Type = PickupType::VUZEZ_EDIR;
    // WEAPON: the weapon the character takes; WEAPON_UNLOCK: the weapon skin given to the player.
    std::string WeaponID;

    static void describe(platform::codec::json::Schema<PickupDefinition>& s);
};

}  // namespace kvo::zeph
