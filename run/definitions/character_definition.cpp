#include "run/definitions/character_definition.hpp"

#include <exception>

#include "run/constants/character_constants.hpp"
#include "run/definitions/detail/lookup.hpp"

namespace kvo::zeph {

std::string CharacterDefinition::ID() const {
    return CharacterConstants::GetIDForType(Type);
}

void CharacterDefinition::HandleBeforeJSONEncode() {
    m_CharacterID = ID();
}

void CharacterDefinition::HandleAfterJSONDecode() {
    const std::string& ownID = AbstractActorDefinition::ID;
    const std::string record =
        ownID.empty() ? "[CharacterDefinition]" : "[CharacterDefinition " + ownID + "]";
    if (m_CharacterID.empty()) detail::FailContent(record + " - CharacterID: missing id");
    try {
        Type = CharacterConstants::GetTypeForID(m_CharacterID);
    } catch (const std::exception&) {
        detail::FailContent(record + " - CharacterID: \"" + m_CharacterID + "\" names no character");
    }
}

void CharacterDefinition::describe(platform::codec::json::Schema<CharacterDefinition>& s) {
    using C = CharacterDefinition;
    s.inherit<AbstractActorDefinition>();
    s.field("Type", &C::Type).exclude();
    s.field("m_CharacterID", &C::m_CharacterID).key("CharacterID");
    s.field("NameKey", &C::NameKey);
    s.field("DescriptionKey", &C::DescriptionKey);
    s.field("PositiveTraitKey", &C::PositiveTraitKey);
    s.field("NegativeTraitKey", &C::NegativeTraitKey);
    s.field("CharacterAssetLibrary", &C::CharacterAssetLibrary);
    s.field("CharacterUIAssetLibrary", &C::CharacterUIAssetLibrary);
    s.field("CharacterUIAssetLookup", &C::CharacterUIAssetLookup);
    s.field("CharacterPortraitIconName", &C::CharacterPortraitIconName);
    s.field("CharacterPortraitIconNameHurt", &C::CharacterPortraitIconNameHurt);
    s.field("EpisodeSkinIDs", &C::EpisodeSkinIDs);
    s.field("BonusSkinIDs", &C::BonusSkinIDs);
    s.field("GoldSkinID", &C::GoldSkinID);
    s.field("PremiumSkinIDs", &C::PremiumSkinIDs);
    s.field("PremiumMaterialSkinIDs", &C::PremiumMaterialSkinIDs);
    s.field("BaseHitPoints", &C::BaseHitPoints);
    s.field("HitPointsIncrease", &C::HitPointsIncrease);
    s.field("PreGameBoostHealthBonus", &C::PreGameBoostHealthBonus);
    s.field("JumpDamage", &C::JumpDamage);
    s.field("StompDamage", &C::StompDamage);
    s.property("UnlockCost", &C::UnlockCost, &C::SetUnlockCost);
}

}  // namespace kvo::zeph
