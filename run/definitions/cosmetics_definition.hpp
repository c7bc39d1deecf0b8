#pragma once
// The cosmetics and their price tiers, with lookups that answer null for unknown ids.
#include <memory>
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/definitions/cosmetic_definition.hpp"
#include "run/definitions/cosmetic_price_tier_definition.hpp"
#include "run/definitions/detail/lookup.hpp"

namespace kvo::zeph {

class CosmeticsDefinition : public velmo::VAbstractDataVO {
public:
    std::vector<std::shared_ptr<CosmeticDefinition>> Cosmetics;
    std::vector<std::shared_ptr<CosmeticPriceTierDefinition>> PriceTiers;

    // Clears both lookups and refills them in list order, a later id replacing an earlier one.
    // Repeatable. A null entry fails and leaves the lookups as they were.
    void HandleAfterJSONDecode();
    void afterDecode() { HandleAfterJSONDecode(); }

    // Null for an empty id and for an id that is not present.
    std::shared_ptr<CosmeticDefinition> GetCosmeticByID(const std::string& cosmeticID) const;
    std::shared_ptr<CosmeticPriceTierDefinition> GetPriceTierByID(const std::string& priceTierID) const;

    static void describe(platform::codec::json::Schema<CosmeticsDefinition>& s);

private:
    detail::IdLookup<CosmeticDefinition> m_CosmeticLookup;
    detail::IdLookup<CosmeticPriceTierDefinition> m_PriceTierLookup;
};

}  // namespace kvo::zeph
