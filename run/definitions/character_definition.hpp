#pragma once
// A playable character: its copy, art libraries, skins, hit points, damage and price.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/ordered_map.hpp"
#include "run/constants/character_type.hpp"
#include "run/definitions/abstract_actor_definition.hpp"

namespace kvo::zeph {

class CharacterDefinition : public AbstractActorDefinition {
public:
    // Not written; mirrored by the private character id.
    CharacterType Type = CharacterType::NUBBO;

private:
    // JSON "CharacterID": the id of Type.
    std::string m_CharacterID;

public:
    // Copy keys of character select; an empty trait key hides its line.
    std::string NameKey;
    std::string DescriptionKey;
    std::string PositiveTraitKey;
    std::string NegativeTraitKey;
    // Library of the character's model, required by a run with the character.
    std::string CharacterAssetLibrary;
    // Library of its HUD and card art, and the sprite lookup in it.
    std::string CharacterUIAssetLibrary;
    std::string CharacterUIAssetLookup;
    // HUD portrait sprites, normal and hurt.
    std::string CharacterPortraitIconName;
    std::string CharacterPortraitIconNameHurt;
    // Episode id → the skin earned in that world.
    platform::base::OrderedMap<std::string, std::string> EpisodeSkinIDs;
    // The level-reward skins, in the order of SkinDataDefinition.CharacterBonusSkinUnlockLevels.
    std::vector<std::string> BonusSkinIDs;
    // The skin earned by distance.
    std::string GoldSkinID;
    // The bought skins of types PREMIUM and PREMIUM_MATERIAL.
    std::vector<std::string> PremiumSkinIDs;
    std::vector<std::string> PremiumMaterialSkinIDs;
    // Base hit points and their increase per XPInterval character levels.
    int32_t BaseHitPoints = 0;
    int32_t HitPointsIncrease = 0;
    // Extra hit points when the run starts with the pre-game boost.
    int32_t PreGameBoostHealthBonus = 0;
    // Damage a minion takes when the character lands on it from a jump, or from a stomp.
    int32_t JumpDamage = 0;
    int32_t StompDamage = 0;

    // The character's price (JSON "UnlockCost").
    int32_t UnlockCost() const { return static_cast<int32_t>(m_UnlockCost); }
    void SetUnlockCost(int32_t value) { m_UnlockCost = value; }

    // The id of Type; the key of the character lookup. The inherited ID field is not used.
    std::string ID() const;

    // m_CharacterID = the id of Type.
    void HandleBeforeJSONEncode();
    // Type from m_CharacterID; a missing id or one that names no character fails.
    void HandleAfterJSONDecode();
    void beforeEncode() { HandleBeforeJSONEncode(); }
    void afterDecode() { HandleAfterJSONDecode(); }

    static void describe(platform::codec::json::Schema<CharacterDefinition>& s);

private:
    int64_t m_UnlockCost = 0;
};

}  // namespace kvo::zeph
