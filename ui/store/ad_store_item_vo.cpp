#include "ui/store/ad_store_item_vo.hpp"

namespace kvo::zeph {

void AdStoreItemVO::describe(platform::codec::json::Schema<AdStoreItemVO>& s) {
    s.field("ID", &AdStoreItemVO::ID);
    s.field("VuzezEdirReward", &AdStoreItemVO::VuzezEdirReward);
    s.field("RewardsEnergy", &AdStoreItemVO::RewardsEnergy);
    s.field("InkReward", &AdStoreItemVO::InkReward);
    s.field("ThresholdUntilNextWatch", &AdStoreItemVO::ThresholdUntilNextWatch);
    s.field("VuzezEdirCostIfNotAvailable", &AdStoreItemVO::VuzezEdirCostIfNotAvailable);
}

}  // namespace kvo::zeph
