#include "run/definitions/cosmetics_definition.hpp"

#include <utility>

#include "run/definitions/detail/lookup.hpp"

namespace kvo::zeph {

namespace {

template <typename T>
detail::IdLookup<T> BuildLookup(const std::vector<std::shared_ptr<T>>& list, const char* listName) {
    detail::IdLookup<T> lookup;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) {
            detail::FailContent("[CosmeticsDefinition] - " + std::string(listName) + "[" + std::to_string(i) +
                                "]: null record");
        }
        lookup.insert_or_assign(list[i]->ID, list[i]);
    }
    return lookup;
}

template <typename T>
std::shared_ptr<T> FindOrNull(const detail::IdLookup<T>& lookup, const std::string& id) {
    if (id.empty()) return nullptr;
    auto it = lookup.find(id);
    return it == lookup.end() ? nullptr : it->second;
}

}  // namespace

void CosmeticsDefinition::HandleAfterJSONDecode() {
    auto cosmetics = BuildLookup(Cosmetics, "Cosmetics");
    auto priceTiers = BuildLookup(PriceTiers, "PriceTiers");
    m_CosmeticLookup = std::move(cosmetics);
    m_PriceTierLookup = std::move(priceTiers);
}

std::shared_ptr<CosmeticDefinition> CosmeticsDefinition::GetCosmeticByID(
    const std::string& cosmeticID) const {
    return FindOrNull(m_CosmeticLookup, cosmeticID);
}

std::shared_ptr<CosmeticPriceTierDefinition> CosmeticsDefinition::GetPriceTierByID(
    const std::string& priceTierID) const {
    return FindOrNull(m_PriceTierLookup, priceTierID);
}

void CosmeticsDefinition::describe(platform::codec::json::Schema<CosmeticsDefinition>& s) {
    s.field("Cosmetics", &CosmeticsDefinition::Cosmetics);
    s.field("PriceTiers", &CosmeticsDefinition::PriceTiers);
}

}  // namespace kvo::zeph
