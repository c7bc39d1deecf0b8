#include "run/definitions/character_ability_level_definition.hpp"

namespace kvo::zeph {

void CharacterAbilityLevelDefinition::describe(
    platform::codec::json::Schema<CharacterAbilityLevelDefinition>& s) {
    s.field("ID", &CharacterAbilityLevelDefinition::ID);
}

}  // namespace kvo::zeph
