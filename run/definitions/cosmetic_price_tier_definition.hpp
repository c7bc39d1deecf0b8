#pragma once
// The Ink price of a group of cosmetics and its daily-deal discount.
#include <cstdint>
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class CosmeticPriceTierDefinition : public velmo::VAbstractDataVO {
public:
    std::string ID;
    int32_t InkCost = 0;
    // Ink taken off when the cosmetic is the daily deal.
    int32_t DailyDealInkDiscount = 0;

    static void describe(platform::codec::json::Schema<CosmeticPriceTierDefinition>& s);
};

}  // namespace kvo::zeph
