#pragma once
// The store catalogue: rewarded-ad items, in-app products and permanent upgrades looked up by id,
// the display order of the in-app products and the tuning of the special offers.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/decimal.hpp"
#include "run/constants/episode_stage_type.hpp"
#include "ui/store/ad_store_item_vo.hpp"
#include "ui/store/iap_store_item_vo.hpp"
#include "ui/store/permanent_upgrade_store_item_vo.hpp"

namespace kvo::zeph {

class StoreData : public velmo::VAbstractDataVO {
public:
    static constexpr float USD_TO_CAD = 1.4f;
    // Significant digits of a merchandise reward (BSC is the old name of Vuzez Edir).
    static constexpr int32_t BSC_SIGNIFICANT_DIGITS = 2;

    // Vuzez Edir per Canadian dollar of a merchandise reward.
    float CADToBSC = 0.0f;
    float MerchRewardValueMultiplier = 0.0f;
    std::vector<std::shared_ptr<AdStoreItemVO>> AdStoreItems;
    // Catalogue order.
    std::vector<std::shared_ptr<IAPStoreItemVO>> IAPStoreItems;
    std::vector<std::shared_ptr<PermanentUpgradeStoreItemVO>> PermanentUpgradeStoreItems;
    // Ids in display order for the ordered item list.
    std::vector<std::string> IAPStoreItemOrder;
    // A won run of one of these stages may offer the starter bundle.
    std::vector<EpisodeStageType> StarterBundleTriggerStages;
    int64_t HardTimesLoseThreshold = 0;
    // 0 to 1.
    float HardTimesBaseTriggerPercentage = 0.0f;
    // Offer thresholds per step; past the list each step adds the ongoing step to the last one.
    std::vector<int64_t> DividendsSteps;
    int64_t DividendsOngoingStep = 0;
    std::vector<int32_t> ReturnChampSteps;
    int32_t ReturnChampOngoingStep = 0;
    std::vector<int32_t> MasterySteps;
    int32_t MasteryOngoingStep = 0;
    float BoostUpgradeBonus = 0.0f;
    // Vuzez Edir of the store's free gift.
    int32_t FreeVuzezEdirAmount = 0;

    // Builds the three lookups by id and the ordered list. A null item or an id repeated within
    // one list fails naming the list and the id, and leaves the record as it was.
    void HandleAfterJSONDecode();
    void afterDecode() { HandleAfterJSONDecode(); }

    // Null, with an error logged, for an id the catalogue does not hold.
    std::shared_ptr<AdStoreItemVO> GetAdStoreItemByID(const std::string& id) const;
    // Null for an id the catalogue does not hold; that id is then dropped from the player's unseen
    // and unlocked offers.
    std::shared_ptr<IAPStoreItemVO> GetIAPStoreItemByID(const std::string& id) const;
    // An unknown id fails, naming it.
    std::shared_ptr<PermanentUpgradeStoreItemVO> GetPermanentUpgradeStoreItemByID(
        const std::string& id) const;
    // Always empty.
    const std::vector<std::shared_ptr<AbstractStoreItemVO>>& GetVuzezEdirStoreItems() const {
        return m_VuzezEdirStoreItems;
    }
    // The items of IAPStoreItemOrder that exist, a permanent upgrade before an ad item before an
    // in-app product of the same id.
    const std::vector<std::shared_ptr<AbstractStoreItemVO>>& GetIAPStoreItems() const {
        return m_OrderedStoreItems;
    }
    // The product exists and is not disabled.
    bool IsIAPEnabled(const std::string& id) const;
    // The enabled bundles, in catalogue order.
    std::vector<std::shared_ptr<IAPStoreItemVO>> GetBundleStoreItems() const;

    // usd × USD_TO_CAD × CADToBSC × MerchRewardValueMultiplier, rounded to BSC_SIGNIFICANT_DIGITS
    // and then to a whole number (halves to even); a negative or infinite value gives 0.
    int64_t MerchUSDToVuzezEdir(platform::base::Decimal usd) const;
    int64_t MerchUSDToIAPItem(platform::base::Decimal usd) const { return MerchUSDToVuzezEdir(usd); }

    static void describe(platform::codec::json::Schema<StoreData>& s);

private:
    template <typename T>
    using Lookup = std::map<std::string, std::shared_ptr<T>, std::less<>>;

    Lookup<AdStoreItemVO> m_AdStoreItemLookup;
    Lookup<IAPStoreItemVO> m_IAPStoreItemLookup;
    Lookup<PermanentUpgradeStoreItemVO> m_PermanentUpgradeStoreItemLookup;
    std::vector<std::shared_ptr<AbstractStoreItemVO>> m_OrderedStoreItems;
    std::vector<std::shared_ptr<AbstractStoreItemVO>> m_VuzezEdirStoreItems;
};

}  // namespace kvo::zeph
