#pragma once
// The rules of wearable cosmetics: what a character may see and buy, today's daily deal and its
// Ink price, buying, and what a character wears. Reads the catalogue and the player's record of
// the application; changes the record only through its operations.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/date_time.hpp"
#include "run/constants/character_type.hpp"
#include "run/constants/cosmetic_category.hpp"

namespace kvo::zeph {

class CosmeticDefinition;
class CosmeticsDefinition;

class CosmeticUtil {
public:
    CosmeticUtil() = delete;

    static constexpr int32_t DAILY_DEAL_DATE_PRIME = 7919;

    // The game definition's catalogue; a fresh empty one when there is none.
    static std::shared_ptr<CosmeticsDefinition> Definition();

    static bool IsVisibleInBuild(const CosmeticDefinition& cosmetic);
    // No offering, or an active seasonal event lists it.
    static bool IsSeasonActive(const CosmeticDefinition& cosmetic);
    // Purchasable, in season and not dev-only.
    static bool IsAvailableForPurchase(const CosmeticDefinition& cosmetic);
    // Neither owned by the character nor on sale; false for none.
    static bool IsLocked(CharacterType character, const CosmeticDefinition* cosmetic);
    // The category's cosmetics the character supports, not dev-only, in season or owned; in
    // catalogue order.
    static std::vector<std::shared_ptr<CosmeticDefinition>> GetCosmeticsForCharacter(
        CharacterType character, CosmeticCategory category);
    // Over the cosmetics on sale sorted by id: the one at (Y·10000 + M·100 + D) × 7919 modulo
    // their count, in 64 bits. None when nothing is on sale.
    static std::shared_ptr<CosmeticDefinition> GetDailyDeal(platform::base::DateTime localDate);
    // The deal of the device's local date.
    static std::shared_ptr<CosmeticDefinition> GetTodaysDailyDeal();
    static bool IsTodaysDailyDeal(const CosmeticDefinition& cosmetic);
    // The price tier's Ink cost; 0 without a tier.
    static int32_t GetBasePrice(const CosmeticDefinition& cosmetic);
    // For today's deal min(discount, cost) of its tier; otherwise 0.
    static int32_t GetDailyDealDiscount(const CosmeticDefinition& cosmetic);
    static int32_t GetCurrentPrice(const CosmeticDefinition& cosmetic);
    // Spends the current price (COSMETICS, the insufficient-Ink dialog when short) and grants the
    // cosmetic to every character; does not equip. False when not on sale, owned or refused.
    static bool TryPurchase(CharacterType character, const CosmeticDefinition& cosmetic);
    // The equipped cosmetic when the catalogue holds it, the character owns it and it is not
    // dev-only; otherwise none.
    static std::shared_ptr<CosmeticDefinition> GetEquipped(CharacterType character,
                                                           CosmeticCategory category);
    // Stores an owned or empty id as equipped; an unowned id is ignored.
    static void Equip(CharacterType character, CosmeticCategory category, const std::string& cosmeticID);
    // Grants the cosmetic and equips it in its category.
    static void GrantAndEquip(CharacterType character, const CosmeticDefinition& cosmetic);
};

}  // namespace kvo::zeph
