#pragma once
// The ad contexts, interstitial and rewarded.
#include <memory>
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/ordered_map.hpp"
#include "run/definitions/ad_context_vo.hpp"

namespace kvo::zeph {

class AdsDefinition : public velmo::VAbstractDataVO {
public:
    // Ad context id → context.
    platform::base::OrderedMap<std::string, std::shared_ptr<AdContextVO>> InterstitialAds;
    platform::base::OrderedMap<std::string, std::shared_ptr<AdContextVO>> RewardedAds;

    static void describe(platform::codec::json::Schema<AdsDefinition>& s);
};

}  // namespace kvo::zeph
