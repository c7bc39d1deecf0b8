/*
 * Turns the decoded catalogue lists into lookups by id and a mixed display list, answers item
 * queries and converts merchandise dollars into Vuzez Edir. HandleAfterJSONDecode has to run
 * first, because the getters by id and the ordered list read the private members it fills; the
 * bundle query and the conversion read the decoded fields directly. The getters by id differ on a
 * miss: one logs, one drops the player's offer and one throws.
 */
#include "ui/store/store_data.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/math/math_util.hpp"
#include "run/definitions/definition_context.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {

namespace {

// The null test comes first because the id is read through the pointer. A failed emplace keeps the
// earlier entry and reports false, which is how a repeated id is noticed.
template <typename T>
std::map<std::string, std::shared_ptr<T>, std::less<>> BuildLookup(
    const std::vector<std::shared_ptr<T>>& list, const char* listName) {
    std::map<std::string, std::shared_ptr<T>, std::less<>> lookup;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) {
            throw std::invalid_argument("[StoreData] - " + std::string(listName) + "[" + std::to_string(i) +
                                        "]: null item");
        }
        if (!lookup.emplace(list[i]->ID, list[i]).second) {
            throw std::invalid_argument("[StoreData] - " + std::string(listName) + ": repeated id \"" +
                                        list[i]->ID + "\"");
        }
    }
    return lookup;
}

// A miss is silent here, so each caller picks its own reaction; the ordered list probes up to
// three maps per id this way.
template <typename T>
std::shared_ptr<T> Find(const std::map<std::string, std::shared_ptr<T>, std::less<>>& lookup,
                        const std::string& id) {
    auto it = lookup.find(id);
    return it == lookup.end() ? nullptr : it->second;
}

}  // namespace

void StoreData::HandleAfterJSONDecode() {
    auto ads = BuildLookup(AdStoreItems, "AdStoreItems");
    auto iaps = BuildLookup(IAPStoreItems, "IAPStoreItems");
    auto upgrades = BuildLookup(PermanentUpgradeStoreItems, "PermanentUpgradeStoreItems");
    std::vector<std::shared_ptr<AbstractStoreItemVO>> ordered;
    for (const std::string& id : IAPStoreItemOrder) {
        // The first lookup that knows the id wins. An id found in none of them is skipped, and one
        // listed twice in the order appears twice.
        if (auto upgrade = Find(upgrades, id)) {
            ordered.push_back(upgrade);
        } else if (auto ad = Find(ads, id)) {
            ordered.push_back(ad);
        } else if (auto iap = Find(iaps, id)) {
            ordered.push_back(iap);
        }
    }
    // The members change only from here on, after the steps that throw on bad data; filling them
    // earlier would leave a half-updated record.
    m_AdStoreItemLookup = std::move(ads);
    m_IAPStoreItemLookup = std::move(iaps);
    m_PermanentUpgradeStoreItemLookup = std::move(upgrades);
    m_OrderedStoreItems = std::move(ordered);
    m_VuzezEdirStoreItems.clear();
}

std::shared_ptr<AdStoreItemVO> StoreData::GetAdStoreItemByID(const std::string& id) const {
    if (auto item = Find(m_AdStoreItemLookup, id)) return item;
    platform::log::error("[StoreData] failed to get AdStoreItem " + id);
    return nullptr;
}

std::shared_ptr<IAPStoreItemVO> StoreData::GetIAPStoreItemByID(const std::string& id) const {
    if (auto item = Find(m_IAPStoreItemLookup, id)) return item;
    if (DefinitionContext* context = DefinitionContext::Current()) context->ForgetIAPOffer(id);
    return nullptr;
}

std::shared_ptr<PermanentUpgradeStoreItemVO> StoreData::GetPermanentUpgradeStoreItemByID(
    const std::string& id) const {
    auto it = m_PermanentUpgradeStoreItemLookup.find(id);
    if (it == m_PermanentUpgradeStoreItemLookup.end()) {
        throw std::out_of_range("[StoreData] - no permanent upgrade with id \"" + id + "\"");
    }
    return it->second;
}

bool StoreData::IsIAPEnabled(const std::string& id) const {
    // Uses Find and not GetIAPStoreItemByID, because a miss there would also make the player's
    // data forget the offer.
    auto item = Find(m_IAPStoreItemLookup, id);
    return item && !item->IsDisabled;
}

std::vector<std::shared_ptr<IAPStoreItemVO>> StoreData::GetBundleStoreItems() const {
    std::vector<std::shared_ptr<IAPStoreItemVO>> bundles;
    for (const auto& item : IAPStoreItems) {
        if (item && item->IsBundle() && !item->IsDisabled) bundles.push_back(item);
    }
    return bundles;
}

int64_t StoreData::MerchUSDToVuzezEdir(platform::base::Decimal usd) const {
    // With 12.34 USD, a CADToBSC of 100 and a multiplier of 1 this gives about 1727.6, which two
    // significant digits turn into 1700.
    const float value = float(usd.toDouble()) * USD_TO_CAD * CADToBSC * MerchRewardValueMultiplier;
    const float rounded = platform::roundHalfEven(
        QuantityUtil::RoundQuantityToSignificantDigits(value, BSC_SIGNIFICANT_DIGITS));
    // Infinity and NaN are caught before the upper limit is tested, so they give 0 and not the
    // maximum.
    if (!std::isfinite(rounded) || rounded <= 0.0f) return 0;
    // As a float the int32 maximum becomes 2147483648, one too many, so the test needs >= to keep
    // the cast below in range.
    if (rounded >= float(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return int32_t(rounded);
}

// The lookups and the ordered list have no keys, since they are derived after decoding.
void StoreData::describe(platform::codec::json::Schema<StoreData>& s) {
    using S = StoreData;
    s.field("CADToBSC", &S::CADToBSC);
    s.field("MerchRewardValueMultiplier", &S::MerchRewardValueMultiplier);
    s.field("AdStoreItems", &S::AdStoreItems);
    s.field("IAPStoreItems", &S::IAPStoreItems);
    s.field("PermanentUpgradeStoreItems", &S::PermanentUpgradeStoreItems);
    s.field("IAPStoreItemOrder", &S::IAPStoreItemOrder);
    s.field("StarterBundleTriggerStages", &S::StarterBundleTriggerStages);
    s.field("HardTimesLoseThreshold", &S::HardTimesLoseThreshold);
    s.field("HardTimesBaseTriggerPercentage", &S::HardTimesBaseTriggerPercentage);
    s.field("DividendsSteps", &S::DividendsSteps);
    s.field("DividendsOngoingStep", &S::DividendsOngoingStep);
    s.field("ReturnChampSteps", &S::ReturnChampSteps);
    s.field("ReturnChampOngoingStep", &S::ReturnChampOngoingStep);
    s.field("MasterySteps", &S::MasterySteps);
    s.field("MasteryOngoingStep", &S::MasteryOngoingStep);
    s.field("BoostUpgradeBonus", &S::BoostUpgradeBonus);
    s.field("FreeVuzezEdirAmount", &S::FreeVuzezEdirAmount);
}

}  // namespace kvo::zeph
