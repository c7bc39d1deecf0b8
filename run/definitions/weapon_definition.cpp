#include "run/definitions/weapon_definition.hpp"

#include <exception>
#include <stdexcept>

#include "run/constants/enum_member_name.hpp"
#include "run/constants/weapon_constants.hpp"
#include "run/definitions/detail/lookup.hpp"

namespace kvo::zeph {

int32_t WeaponDefinition::GetDamage() const {
    switch (Size) {
        case WeaponSize::SMALL:
            return WeaponConstants::DAMAGE_LIGHT;
        case WeaponSize::MEDIUM:
            return WeaponConstants::DAMAGE_MEDIUM;
        case WeaponSize::LARGE:
            return WeaponConstants::DAMAGE_HEAVY;
    }
    throw std::invalid_argument("Failed to determine damage for weapon size " + EnumMemberName(Size));
}

void WeaponDefinition::HandleBeforeJSONEncode() {
    m_SizeString = WeaponConstants::GetIDForSize(Size);
}

void WeaponDefinition::HandleAfterJSONDecode() {
    const std::string record = ID.empty() ? "[WeaponDefinition]" : "[WeaponDefinition " + ID + "]";
    if (m_SizeString.empty()) detail::FailContent(record + " - Size: missing id");
    try {
        Size = WeaponConstants::GetSizeForID(m_SizeString);
    } catch (const std::exception&) {
        detail::FailContent(record + " - Size: \"" + m_SizeString + "\" names no weapon size");
    }
}

void WeaponDefinition::describe(platform::codec::json::Schema<WeaponDefinition>& s) {
    using W = WeaponDefinition;
    s.inherit<AbstractActorDefinition>();
    s.field("Size", &W::Size).exclude();
    s.field("m_SizeString", &W::m_SizeString).key("Size");
    s.field("NameKey", &W::NameKey);
    s.field("Cost", &W::Cost);
    s.field("AssetLibrary", &W::AssetLibrary);
    s.field("IconLookup", &W::IconLookup);
    s.field("IconName", &W::IconName);
    s.field("DisplayTemplateID", &W::DisplayTemplateID);
    s.field("HoldingWeaponTemplateID", &W::HoldingWeaponTemplateID);
    s.field("PickupID", &W::PickupID);
    s.field("InitialThrowYaw", &W::InitialThrowYaw);
    s.field("SeasonalOfferingId", &W::SeasonalOfferingId);
    s.field("IsCollectableWeapon", &W::IsCollectableWeapon);
}

}  // namespace kvo::zeph
