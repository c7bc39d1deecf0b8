#pragma once
// A hat or an effect a character can wear.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/constants/character_type.hpp"
#include "run/constants/cosmetic_category.hpp"

namespace kvo::zeph {

class CosmeticDefinition : public velmo::VAbstractDataVO {
public:
    std::string ID;
    std::string NameKey;
    CosmeticCategory Category = CosmeticCategory::HAT;
    std::string PriceTierID;
    std::string AssetLibrary;
    // Object template attached to the character's model.
    std::string TemplateID;
    // Empty means every character.
    std::vector<CharacterType> SupportedCharacters;
    // Empty means always offered.
    std::string SeasonalOfferingID;
    bool IsPurchasable = true;
    // The rerun level that gives it; 0 or less means none.
    int32_t PrestigeReward = -1;
    bool IsDevOnly = false;
    // Cosmetic ids given together with it.
    std::vector<std::string> LinkedCosmetics;

    bool SupportsCharacter(CharacterType type) const;

    static void describe(platform::codec::json::Schema<CosmeticDefinition>& s);
};

}  // namespace kvo::zeph
