#include "run/definitions/character_skin_definition.hpp"

#include <exception>

#include "run/constants/character_constants.hpp"
#include "run/definitions/detail/lookup.hpp"

namespace kvo::zeph {

void CharacterSkinDefinition::HandleBeforeJSONEncode() {
    m_CharacterString = CharacterConstants::GetIDForType(Character);
}

void CharacterSkinDefinition::HandleAfterJSONDecode() {
    const std::string record =
        ID.empty() ? "[CharacterSkinDefinition]" : "[CharacterSkinDefinition " + ID + "]";
    if (m_CharacterString.empty()) detail::FailContent(record + " - Character: missing id");
    try {
        Character = CharacterConstants::GetTypeForID(m_CharacterString);
    } catch (const std::exception&) {
        detail::FailContent(record + " - Character: \"" + m_CharacterString + "\" names no character");
    }
}

void CharacterSkinDefinition::describe(platform::codec::json::Schema<CharacterSkinDefinition>& s) {
    using C = CharacterSkinDefinition;
    s.field("ID", &C::ID);
    s.field("Character", &C::Character).exclude();
    s.field("Type", &C::Type);
    s.field("NameKey", &C::NameKey);
    s.field("AssetLibrary", &C::AssetLibrary);
    s.field("ModelTemplateID", &C::ModelTemplateID);
    s.field("MaterialID", &C::MaterialID);
    s.field("EffectTemplateID", &C::EffectTemplateID);
    s.field("m_CharacterString", &C::m_CharacterString).key("Character");
    s.property("Cost", &C::Cost, &C::SetCost);
}

}  // namespace kvo::zeph
