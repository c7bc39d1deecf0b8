#pragma once
// A character skin: how it is obtained, its copy, its assets and its price.
#include <cstdint>
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/constants/character_skin_type.hpp"
#include "run/constants/character_type.hpp"

namespace kvo::zeph {

class CharacterSkinDefinition : public velmo::VAbstractDataVO {
public:
    std::string ID;
    // Not written; mirrored by the private character id.
    CharacterType Character = CharacterType::NUBBO;
    CharacterSkinType Type = CharacterSkinType::EPISODE;
    std::string NameKey;
    // Library of the skin's assets; a replacement model, a material and an attached effect.
    std::string AssetLibrary;
    std::string ModelTemplateID;
    std::string MaterialID;
    std::string EffectTemplateID;

private:
    // JSON "Character": the character id of Character.
    std::string m_CharacterString;

public:
    // The skin's price (JSON "Cost").
    int32_t Cost() const { return static_cast<int32_t>(m_Cost); }
    void SetCost(int32_t value) { m_Cost = value; }

    // m_CharacterString = the id of Character.
    void HandleBeforeJSONEncode();
    // Character from m_CharacterString; a missing id or one that names no character fails.
    void HandleAfterJSONDecode();
    void beforeEncode() { HandleBeforeJSONEncode(); }
    void afterDecode() { HandleAfterJSONDecode(); }

    static void describe(platform::codec::json::Schema<CharacterSkinDefinition>& s);

private:
    int64_t m_Cost = 0;
};

}  // namespace kvo::zeph
