#pragma once
// An in-app product of the store catalogue: an Ink pack or a bundle, with its sale, reward and
// unlock fields.
#include <cstdint>
#include <string>
#include <vector>

#include "run/constants/character_type.hpp"
#include "ui/store/abstract_promotable_store_item_vo.hpp"
#include "ui/store/iap_product_type.hpp"

namespace kvo::zeph {

class IAPStoreItemVO : public AbstractPromotableStoreItemVO {
public:
    bool IsPriceSale = false;
    float SalePrice = 0.0f;
    // The sale amounts replace the rewards while these are set.
    bool IsVuzezEdirSale = false;
    bool IsInkSale = false;
    std::string IconSpriteID;
    std::string IconSpriteAtlasID;
    kvo::zeph::IAPProductType IAPProductType{};
    bool IsPopular = false;
    std::string PopularHeader;
    // Not offered: not registered with the purchase store and refused by the bundle rules.
    bool IsDisabled = false;
    bool IsOneTimePurchase = false;
    // List price in US dollars, for when the purchase store gives no price.
    float ReferencePriceUSD = 0.0f;
    std::string DescriptionKey;
    std::string ContentsNoteKey;
    // For sale copies: the full-price item.
    std::string DiscountFromID;
    std::string SaleOfID;
    // Timers during which a sale copy is on sale.
    std::vector<std::string> SaleTimerIDs;
    std::vector<CharacterType> CharacterUnlocks;
    std::vector<std::string> CharacterSkinUnlocks;
    bool HideWhenCharactersOwned = false;
    bool UnlocksAllAbilitySlots = false;
    bool UnlocksAllAbilities = false;
    std::vector<std::string> CosmeticUnlocks;
    // When set, offered only while a seasonal event with this offering runs.
    std::string SeasonalOfferingID;
    std::string AppleProductID;
    // Empty: the store uses ID.
    std::string GooglePlayProductID;
    std::string AmazonProductID;

    int64_t SaleVuzezEdirAmount() const { return m_SaleVuzezEdirAmount; }
    void SetSaleVuzezEdirAmount(int64_t value) { m_SaleVuzezEdirAmount = value; }
    int64_t VuzezEdirReward() const { return m_VuzezEdirReward; }
    void SetVuzezEdirReward(int64_t value) { m_VuzezEdirReward = value; }
    int64_t SaleInkAmount() const { return m_SaleInkAmount; }
    void SetSaleInkAmount(int64_t value) { m_SaleInkAmount = value; }
    // For Ink packs this includes the bonus.
    int64_t InkReward() const { return m_InkReward; }
    void SetInkReward(int64_t value) { m_InkReward = value; }
    // The part of InkReward shown as bonus.
    int64_t BonusInkReward() const { return m_BonusInkReward; }
    void SetBonusInkReward(int64_t value) { m_BonusInkReward = value; }
    int64_t AccessoryTokenReward() const { return m_AccessoryTokenReward; }
    void SetAccessoryTokenReward(int64_t value) { m_AccessoryTokenReward = value; }

    bool IsBundle() const { return IAPProductType == IAPProductType::BUNDLE; }
    int64_t AwardedInk() const { return IsInkSale ? m_SaleInkAmount : m_InkReward; }
    int64_t AwardedVuzezEdir() const { return IsVuzezEdirSale ? m_SaleVuzezEdirAmount : m_VuzezEdirReward; }

    static void describe(platform::codec::json::Schema<IAPStoreItemVO>& s);

private:
    int64_t m_SaleVuzezEdirAmount = 0;
    int64_t m_VuzezEdirReward = 0;
    int64_t m_SaleInkAmount = 0;
    int64_t m_InkReward = 0;
    int64_t m_BonusInkReward = 0;
    int64_t m_AccessoryTokenReward = 0;
};

}  // namespace kvo::zeph
