#include "run/definitions/cosmetic_definition.hpp"

#include <algorithm>

namespace kvo::zeph {

bool CosmeticDefinition::SupportsCharacter(CharacterType type) const {
    return SupportedCharacters.empty() || std::find(SupportedCharacters.begin(), SupportedCharacters.end(),
                                                    type) != SupportedCharacters.end();
}

void CosmeticDefinition::describe(platform::codec::json::Schema<CosmeticDefinition>& s) {
    using C = CosmeticDefinition;
    s.field("ID", &C::ID);
    s.field("NameKey", &C::NameKey);
    s.field("Category", &C::Category);
    s.field("PriceTierID", &C::PriceTierID);
    s.field("AssetLibrary", &C::AssetLibrary);
    s.field("TemplateID", &C::TemplateID);
    s.field("SupportedCharacters", &C::SupportedCharacters);
    s.field("SeasonalOfferingID", &C::SeasonalOfferingID);
    s.field("IsPurchasable", &C::IsPurchasable);
    s.field("PrestigeReward", &C::PrestigeReward);
    s.field("IsDevOnly", &C::IsDevOnly);
    s.field("LinkedCosmetics", &C::LinkedCosmetics);
}

}  // namespace kvo::zeph
