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

    static void describe(platform::codec::json::Schema<IAPStoreItemVO>& s);
};

}  // namespace kvo::zeph
