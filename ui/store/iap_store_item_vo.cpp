#include "ui/store/iap_store_item_vo.hpp"

namespace kvo::zeph {

void IAPStoreItemVO::describe(platform::codec::json::Schema<IAPStoreItemVO>& s) {
    s.field("ID", &IAPStoreItemVO::ID);
    s.field("IsPriceSale", &IAPStoreItemVO::IsPriceSale);
    s.field("IsVuzezEdirSale", &IAPStoreItemVO::IsVuzezEdirSale);
    s.field("IsInkSale", &IAPStoreItemVO::IsInkSale);
    s.field("IsSpecialOffer", &IAPStoreItemVO::IsSpecialOffer);
    s.field("IsBundle", &IAPStoreItemVO::IsBundle);
    s.field("UnlocksAllAbilitySlots", &IAPStoreItemVO::UnlocksAllAbilitySlots);
    s.field("UnlocksAllAbilities", &IAPStoreItemVO::UnlocksAllAbilities);
    s.field("VuzezEdirReward", &IAPStoreItemVO::VuzezEdirReward);
    s.field("SaleVuzezEdirAmount", &IAPStoreItemVO::SaleVuzezEdirAmount);
    s.field("InkReward", &IAPStoreItemVO::InkReward);
    s.field("SaleInkAmount", &IAPStoreItemVO::SaleInkAmount);
    s.field("AccessoryTokenReward", &IAPStoreItemVO::AccessoryTokenReward);
    s.field("CharacterUnlocks", &IAPStoreItemVO::CharacterUnlocks);
    s.field("CharacterSkinUnlocks", &IAPStoreItemVO::CharacterSkinUnlocks);
    s.field("CosmeticUnlocks", &IAPStoreItemVO::CosmeticUnlocks);
}

}  // namespace kvo::zeph
