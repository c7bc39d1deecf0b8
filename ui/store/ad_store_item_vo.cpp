/*
 * Maps the reward, icon and cool-down fields of an ad item to their JSON names, on top of those of
 * the ad request. Fields left unset in the record start from the defaults in the class.
 */
#include "ui/store/ad_store_item_vo.hpp"

namespace kvo::zeph {

void AdStoreItemVO::describe(platform::codec::json::Schema<AdStoreItemVO>& s) {
    using A = AdStoreItemVO;
    s.inherit<AdVO>();
    s.field("EngageBtnKey", &A::EngageBtnKey);
    s.field("VuzezEdirReward", &A::VuzezEdirReward);
    s.field("InkReward", &A::InkReward);
    s.field("RewardsEnergy", &A::RewardsEnergy);
    s.field("IconSpriteID", &A::IconSpriteID);
    s.field("IconSpriteAtlasID", &A::IconSpriteAtlasID);
    s.field("ThresholdUntilNextWatch", &A::ThresholdUntilNextWatch);
    s.field("VuzezEdirCostIfNotAvailable", &A::VuzezEdirCostIfNotAvailable);
}

}  // namespace kvo::zeph
