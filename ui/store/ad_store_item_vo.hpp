#pragma once
// A rewarded-ad item of the store catalogue: an ad request that carries its reward.
#include <cstdint>
#include <string>

#include "ui/store/ad_vo.hpp"

namespace kvo::zeph {

class AdStoreItemVO : public AdVO {
public:
    // Shown as written.
    std::string EngageBtnKey;
    int64_t VuzezEdirReward = 0;
    int64_t InkReward = 0;
    // The ad grants energy when it rewards.
    bool RewardsEnergy = false;
    std::string IconSpriteID;
    std::string IconSpriteAtlasID;
    // Seconds between two watches.
    double ThresholdUntilNextWatch = 0.0;
    // The Vuzez Edir price of the same benefit when no ad can be shown.
    int64_t VuzezEdirCostIfNotAvailable = 0;

    static void describe(platform::codec::json::Schema<AdStoreItemVO>& s);
};

}  // namespace kvo::zeph
