#include "run/definitions/cosmetic_price_tier_definition.hpp"

namespace kvo::zeph {

void CosmeticPriceTierDefinition::describe(platform::codec::json::Schema<CosmeticPriceTierDefinition>& s) {
    s.field("ID", &CosmeticPriceTierDefinition::ID);
    s.field("InkCost", &CosmeticPriceTierDefinition::InkCost);
    s.field("DailyDealInkDiscount", &CosmeticPriceTierDefinition::DailyDealInkDiscount);
}

}  // namespace kvo::zeph
