/*
 * Binds the JSON keys of an in-app product record to the members of IAPStoreItemVO in a single
 * schema function. Public members are bound directly as fields, and the private quantities go
 * through their getter and setter pairs.
 */
#include "ui/store/iap_store_item_vo.hpp"

namespace kvo::zeph {

// The quoted names are the keys, so a member may be renamed freely while its string has to keep
// matching the catalogue data.
void IAPStoreItemVO::describe(platform::codec::json::Schema<IAPStoreItemVO>& s) {
    using I = IAPStoreItemVO;
    // Adds the base record's own entries, so the list below covers just what this class declares.
    s.inherit<AbstractPromotableStoreItemVO>();
    s.field("IsPriceSale", &I::IsPriceSale);
    s.field("SalePrice", &I::SalePrice);
    s.field("IsVuzezEdirSale", &I::IsVuzezEdirSale);
    s.field("IsInkSale", &I::IsInkSale);
    s.field("IconSpriteID", &I::IconSpriteID);
    s.field("IconSpriteAtlasID", &I::IconSpriteAtlasID);
    s.field("IAPProductType", &I::IAPProductType);
    s.field("IsPopular", &I::IsPopular);
    s.field("PopularHeader", &I::PopularHeader);
    s.field("IsDisabled", &I::IsDisabled);
    s.field("IsOneTimePurchase", &I::IsOneTimePurchase);
    s.field("ReferencePriceUSD", &I::ReferencePriceUSD);
    s.field("DescriptionKey", &I::DescriptionKey);
    s.field("ContentsNoteKey", &I::ContentsNoteKey);
    s.field("DiscountFromID", &I::DiscountFromID);
    s.field("SaleOfID", &I::SaleOfID);
    s.field("SaleTimerIDs", &I::SaleTimerIDs);
    s.field("CharacterUnlocks", &I::CharacterUnlocks);
    s.field("CharacterSkinUnlocks", &I::CharacterSkinUnlocks);
    s.field("HideWhenCharactersOwned", &I::HideWhenCharactersOwned);
    s.field("UnlocksAllAbilitySlots", &I::UnlocksAllAbilitySlots);
    s.field("UnlocksAllAbilities", &I::UnlocksAllAbilities);
    s.field("CosmeticUnlocks", &I::CosmeticUnlocks);
    s.field("SeasonalOfferingID", &I::SeasonalOfferingID);
    s.field("AppleProductID", &I::AppleProductID);
    s.field("GooglePlayProductID", &I::GooglePlayProductID);
    s.field("AmazonProductID", &I::AmazonProductID);
    // The setters store what they are given, without clamping.
    s.property("SaleVuzezEdirAmount", &I::SaleVuzezEdirAmount, &I::SetSaleVuzezEdirAmount);
    s.property("VuzezEdirReward", &I::VuzezEdirReward, &I::SetVuzezEdirReward);
    s.property("SaleInkAmount", &I::SaleInkAmount, &I::SetSaleInkAmount);
    s.property("InkReward", &I::InkReward, &I::SetInkReward);
    // Has to be counted in InkReward already: InkStoreItem shows 1200 with a bonus of 200 as 1000
    // plus 200.
    s.property("BonusInkReward", &I::BonusInkReward, &I::SetBonusInkReward);
    s.property("AccessoryTokenReward", &I::AccessoryTokenReward, &I::SetAccessoryTokenReward);
}

}  // namespace kvo::zeph
