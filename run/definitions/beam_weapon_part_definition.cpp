#include "run/definitions/beam_weapon_part_definition.hpp"

namespace kvo::zeph {

void BeamWeaponPartDefinition::describe(platform::codec::json::Schema<BeamWeaponPartDefinition>& s) {
    s.field("Length", &BeamWeaponPartDefinition::Length);
    s.field("AssetKey", &BeamWeaponPartDefinition::AssetKey);
}

}  // namespace kvo::zeph
