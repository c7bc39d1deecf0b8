#include "run/definitions/beam_weapon_definition.hpp"

namespace kvo::zeph {

void BeamWeaponDefinition::describe(platform::codec::json::Schema<BeamWeaponDefinition>& s) {
    s.inherit<AbstractActorDefinition>();
    s.field("Start", &BeamWeaponDefinition::Start);
    s.field("Middle", &BeamWeaponDefinition::Middle);
    s.field("End", &BeamWeaponDefinition::End);
}

}  // namespace kvo::zeph
