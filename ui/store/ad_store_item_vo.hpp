#pragma once
// A rewarded-ad item of the store catalogue: an ad request that carries its reward.
#include <cstdint>
#include <string>

#include "ui/store/ad_vo.hpp"

namespace kvo::zeph {

class AdStoreItemVO : public AdVO {
public:
    std::string ID;
    int64_t VuzezEdirReward = 0;
    bool RewardsEnergy = false;
    int64_t InkReward = 0;
    // Seconds between two watches.
    double ThresholdUntilNextWatch = 0.0;
    int64_t VuzezEdirCostIfNotAvailable = 0;

    static void describe(platform::codec::json::Schema<AdStoreItemVO>& s);
};

}  // namespace kvo::zeph
