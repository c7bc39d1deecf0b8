#pragma once
// A throwable weapon skin of one size: its copy, price, art, pickup and throw.
#include <cstdint>
#include <string>

#include "run/constants/weapon_size.hpp"
#include "run/definitions/abstract_actor_definition.hpp"

namespace kvo::zeph {

class WeaponDefinition : public AbstractActorDefinition {
public:
    // Not written; mirrored by the private size id.
    WeaponSize Size = WeaponSize::SMALL;

private:
    // JSON "Size": "weapon_size_small", "weapon_size_medium" or "weapon_size_large".
    std::string m_SizeString;

public:
    std::string NameKey;
    // The skin's price.
    int32_t Cost = 0;
    std::string AssetLibrary;
    // Sprite lookup and sprite of the icon.
    std::string IconLookup;
    std::string IconName;
    // The model shown in menus and cards, and the visual in the character's hand.
    std::string DisplayTemplateID;
    std::string HoldingWeaponTemplateID;
    // Id of the weapon pickup that carries it.
    std::string PickupID;
    // Degrees.
    float InitialThrowYaw = 0.0f;
    // The seasonal event that offers the skin; empty means always offered.
    std::string SeasonalOfferingId;
    // Obtainable only as a collectable drop.
    bool IsCollectableWeapon = false;

    // SMALL 1, MEDIUM 2, LARGE 3; another size fails.
    int32_t GetDamage() const;

    // m_SizeString = the id of Size.
    void HandleBeforeJSONEncode();
    // Size from m_SizeString; a missing id or one that names no size fails.
    void HandleAfterJSONDecode();
    void beforeEncode() { HandleBeforeJSONEncode(); }
    void afterDecode() { HandleAfterJSONDecode(); }

    static void describe(platform::codec::json::Schema<WeaponDefinition>& s);
};

}  // namespace kvo::zeph
