#pragma once
// One in-app purchase item of the store catalogue: sale flags, rewards and unlocks.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/constants/character_type.hpp"

namespace kvo::zeph {

class IAPStoreItemVO : public velmo::VAbstractDataVO {
public:
    std::string ID;
    bool IsPriceSale = false;
    bool IsVuzezEdirSale = false;
    bool IsInkSale = false;
    bool IsSpecialOffer = false;
    bool IsBundle = false;
    bool UnlocksAllAbilitySlots = false;
    bool UnlocksAllAbilities = false;
    int64_t VuzezEdirReward = 0;
    int64_t SaleVuzezEdirAmount = 0;
    int64_t InkReward = 0;
    int64_t SaleInkAmount = 0;
    int32_t AccessoryTokenReward = 0;
    std::vector<CharacterType> CharacterUnlocks;
    std::vector<std::string> CharacterSkinUnlocks;
    std::vector<std::string> CosmeticUnlocks;

    static void describe(platform::codec::json::Schema<IAPStoreItemVO>& s) {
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
};

}  // namespace kvo::zeph
