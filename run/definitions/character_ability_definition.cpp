#include "run/definitions/character_ability_definition.hpp"

namespace kvo::zeph {

void CharacterAbilityDefinition::describe(platform::codec::json::Schema<CharacterAbilityDefinition>& s) {
    s.field("ID", &CharacterAbilityDefinition::ID);
    s.field("TitleKey", &CharacterAbilityDefinition::TitleKey);
    s.field("DescriptionKey", &CharacterAbilityDefinition::DescriptionKey);
    s.field("Levels", &CharacterAbilityDefinition::Levels);
}

}  // namespace kvo::zeph
