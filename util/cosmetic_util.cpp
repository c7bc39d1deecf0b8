/*
 * Decides which cosmetics a character may see, buy and wear, and carries out buying and equipping.
 * Catalogue lookups go through Definition and ownership checks through Record and Owns; both look
 * up the application on each call, so nothing is cached here and a missing application gives an
 * empty catalogue and no record. A purchase runs through availability, ownership, the tier price
 * less the daily deal, spending and then granting. Wearing is a separate step, and GetEquipped
 * checks the stored choice again whenever it is read.
 */
#include "util/cosmetic_util.hpp"

#include <algorithm>

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "platform/core/clock.hpp"
#include "player/data/ink_spend_type.hpp"
#include "player/data/user_data.hpp"
#include "run/definitions/cosmetic_definition.hpp"
#include "run/definitions/cosmetic_price_tier_definition.hpp"
#include "run/definitions/cosmetics_definition.hpp"
#include "run/definitions/game_definition.hpp"

namespace kvo::zeph {

namespace {

// Null without an application or without its user data, so callers must check before use.
std::shared_ptr<kvo::zeph::UserData> Record() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app ? app->UserData() : nullptr;
}

// An empty id counts as owned even without a record; any other id needs a record that confirms it.
bool Owns(CharacterType character, const std::string& cosmeticID) {
    std::shared_ptr<kvo::zeph::UserData> record = Record();
    return cosmeticID.empty() || (record && record->IsCosmeticOwned(character, cosmeticID));
}

}  // namespace

// The empty fallback keeps the result non-null, which is why callers dereference it unchecked.
std::shared_ptr<CosmeticsDefinition> CosmeticUtil::Definition() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<kvo::zeph::AppData> appData = app ? app->AppData() : nullptr;
    if (appData && appData->GameDefinition && appData->GameDefinition->CosmeticsDefinition)
        return appData->GameDefinition->CosmeticsDefinition;
    return std::make_shared<CosmeticsDefinition>();
}

bool CosmeticUtil::IsVisibleInBuild(const CosmeticDefinition& cosmetic) {
    return !cosmetic.IsDevOnly;
}

// Only the application can confirm an offering, so without one a seasonal cosmetic counts as out
// of season.
bool CosmeticUtil::IsSeasonActive(const CosmeticDefinition& cosmetic) {
    if (cosmetic.SeasonalOfferingID.empty()) return true;
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app && app->IsSeasonalOfferingActive(cosmetic.SeasonalOfferingID);
}

bool CosmeticUtil::IsAvailableForPurchase(const CosmeticDefinition& cosmetic) {
    return cosmetic.IsPurchasable && IsSeasonActive(cosmetic) && !cosmetic.IsDevOnly;
}

// Ownership is tested before availability, so an owned cosmetic stays unlocked after its season
// ends or its sale stops.
bool CosmeticUtil::IsLocked(CharacterType character, const CosmeticDefinition* cosmetic) {
    if (!cosmetic) return false;
    if (Owns(character, cosmetic->ID)) return false;
    return !IsAvailableForPurchase(*cosmetic);
}

std::vector<std::shared_ptr<CosmeticDefinition>> CosmeticUtil::GetCosmeticsForCharacter(
    CharacterType character, CosmeticCategory category) {
    std::vector<std::shared_ptr<CosmeticDefinition>> list;
    for (const std::shared_ptr<CosmeticDefinition>& cosmetic : Definition()->Cosmetics) {
        if (!cosmetic || cosmetic->Category != category || !cosmetic->SupportsCharacter(character) ||
            cosmetic->IsDevOnly)
            continue;
        // Owning a cosmetic outweighs its season here, so a player can still pick it once the
        // offering is over.
        if (IsSeasonActive(*cosmetic) || Owns(character, cosmetic->ID)) list.push_back(cosmetic);
    }
    return list;
}

std::shared_ptr<CosmeticDefinition> CosmeticUtil::GetDailyDeal(platform::base::DateTime localDate) {
    std::vector<std::shared_ptr<CosmeticDefinition>> candidates;
    for (const std::shared_ptr<CosmeticDefinition>& cosmetic : Definition()->Cosmetics)
        if (cosmetic && IsAvailableForPurchase(*cosmetic)) candidates.push_back(cosmetic);
    // Leaving here also keeps the modulo below from dividing by zero.
    if (candidates.empty()) return nullptr;
    // Ordinal: std::string compares code units.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a->ID < b->ID; });
    // Packs the calendar day into one number, so 15 March 2024 becomes 20240315. The time of day
    // plays no part, which keeps the deal steady all day while the candidates stay the same.
    const int64_t date =
        int64_t(localDate.year()) * 10000 + int64_t(localDate.month()) * 100 + int64_t(localDate.day());
    // For 20240315 the key is 160283054485, too large for 32 bits. With 7 candidates the remainder
    // is 1, which picks the second id in sorted order. A change in the number on sale can
    // therefore move the deal within a day.
    const int64_t key = date * DAILY_DEAL_DATE_PRIME;
    const int64_t count = int64_t(candidates.size());
    // Dates are positive, so the remainder is too.
    return candidates[size_t(((key % count) + count) % count)];
}

std::shared_ptr<CosmeticDefinition> CosmeticUtil::GetTodaysDailyDeal() {
    return GetDailyDeal(platform::clock().localNow());
}

bool CosmeticUtil::IsTodaysDailyDeal(const CosmeticDefinition& cosmetic) {
    std::shared_ptr<CosmeticDefinition> deal = GetTodaysDailyDeal();
    // Matches by id, so another object holding the same cosmetic's id also counts as the deal.
    return deal && deal->ID == cosmetic.ID;
}

int32_t CosmeticUtil::GetBasePrice(const CosmeticDefinition& cosmetic) {
    std::shared_ptr<CosmeticPriceTierDefinition> tier = Definition()->GetPriceTierByID(cosmetic.PriceTierID);
    return tier ? tier->InkCost : 0;
}

int32_t CosmeticUtil::GetDailyDealDiscount(const CosmeticDefinition& cosmetic) {
    if (!IsTodaysDailyDeal(cosmetic)) return 0;
    std::shared_ptr<CosmeticPriceTierDefinition> tier = Definition()->GetPriceTierByID(cosmetic.PriceTierID);
    // The cap keeps the discount from exceeding the cost: a cost of 100 with a discount of 150
    // gives 100 off and a price of 0.
    return tier ? std::min(tier->DailyDealInkDiscount, tier->InkCost) : 0;
}

int32_t CosmeticUtil::GetCurrentPrice(const CosmeticDefinition& cosmetic) {
    return GetBasePrice(cosmetic) - GetDailyDealDiscount(cosmetic);
}

bool CosmeticUtil::TryPurchase(CharacterType character, const CosmeticDefinition& cosmetic) {
    if (!IsAvailableForPurchase(cosmetic)) return false;
    if (Owns(character, cosmetic.ID)) return false;
    std::shared_ptr<kvo::zeph::UserData> record = Record();
    if (!record) return false;
    // The price is worked out again at the moment of buying, so a deal seen earlier no longer
    // counts once the local date has changed.
    const int64_t amount = int64_t(GetBasePrice(cosmetic)) - int64_t(GetDailyDealDiscount(cosmetic));
    // Spending must succeed before the grant; a refusal returns with nothing granted.
    if (!record->SpendInk(amount, InkSpendType::COSMETICS, cosmetic.ID, true)) return false;
    record->GiveCosmetic(cosmetic.ID);
    return true;
}

std::shared_ptr<CosmeticDefinition> CosmeticUtil::GetEquipped(CharacterType character,
                                                              CosmeticCategory category) {
    std::shared_ptr<kvo::zeph::UserData> record = Record();
    if (!record) return nullptr;
    const std::optional<std::string> id = record->GetEquippedCosmetic(character, category);
    // No stored id and an empty stored id both mean that nothing is worn.
    if (!id || id->empty()) return nullptr;
    std::shared_ptr<CosmeticDefinition> cosmetic = Definition()->GetCosmeticByID(*id);
    if (!cosmetic || !Owns(character, cosmetic->ID) || cosmetic->IsDevOnly) return nullptr;
    return cosmetic;
}

void CosmeticUtil::Equip(CharacterType character, CosmeticCategory category, const std::string& cosmeticID) {
    std::shared_ptr<kvo::zeph::UserData> record = Record();
    if (!record) return;
    // The empty id is let through because storing it is how a category is cleared.
    if (cosmeticID.empty() || record->IsCosmeticOwned(character, cosmeticID))
        record->SetEquippedCosmetic(character, category, cosmeticID);
}

void CosmeticUtil::GrantAndEquip(CharacterType character, const CosmeticDefinition& cosmetic) {
    std::shared_ptr<kvo::zeph::UserData> record = Record();
    if (!record) return;
    // Granting comes first because GetEquipped returns only owned cosmetics. Neither price nor
    // availability is checked on this path.
    record->GiveCosmetic(cosmetic.ID);
    record->SetEquippedCosmetic(character, cosmetic.Category, cosmetic.ID);
}

}  // namespace kvo::zeph
