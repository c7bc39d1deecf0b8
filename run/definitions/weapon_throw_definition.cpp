#include "run/definitions/weapon_throw_definition.hpp"

namespace kvo::zeph {

void WeaponThrowDefinition::describe(platform::codec::json::Schema<WeaponThrowDefinition>& s) {
    s.field("MaxHeight", &WeaponThrowDefinition::MaxHeight);
    s.field("RelativeDistance", &WeaponThrowDefinition::RelativeDistance);
    s.field("RelativeSpeed", &WeaponThrowDefinition::RelativeSpeed);
}

}  // namespace kvo::zeph
