#pragma once
// The built-in store catalogue: rewarded-ad items, Ink packs, bundles and offers, their sale
// copies, the Ink pack order and the tuning of the special offers.
#include <memory>
#include <string>
#include <vector>

namespace kvo::zeph {

class IAPStoreItemVO;
class StoreData;

class PopulateStoreData {
public:
    // Fills the catalogue, drops disabled products and builds the lookups.
    static void Populate(StoreData& target);
    // A sale copy of `full` with its own id and reference price; never a special offer.
    static std::shared_ptr<IAPStoreItemVO> CreateSaleVersion(const IAPStoreItemVO& full,
                                                             const std::string& saleID, float salePriceUSD);
    // The purchasable, non-developer cosmetics of the offering in built-in order, leaving out those
    // linked from an earlier pick.
    static std::vector<std::string> GetPurchasableSeasonalCosmeticIDs(const std::string& seasonalOfferingID);

    PopulateStoreData() = delete;
};

}  // namespace kvo::zeph
