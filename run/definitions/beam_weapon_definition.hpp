#pragma once
// A boss beam: the three kinds of part it is built from.
#include <memory>

#include "run/definitions/abstract_actor_definition.hpp"
#include "run/definitions/beam_weapon_part_definition.hpp"

namespace kvo::zeph {

class BeamWeaponDefinition : public AbstractActorDefinition {
public:
    std::shared_ptr<BeamWeaponPartDefinition> Start;
    std::shared_ptr<BeamWeaponPartDefinition> Middle;
    std::shared_ptr<BeamWeaponPartDefinition> End;

    static void describe(platform::codec::json::Schema<BeamWeaponDefinition>& s);
};

}  // namespace kvo::zeph
