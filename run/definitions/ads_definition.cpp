#include "run/definitions/ads_definition.hpp"

namespace kvo::zeph {

void AdsDefinition::describe(platform::codec::json::Schema<AdsDefinition>& s) {
    s.field("InterstitialAds", &AdsDefinition::InterstitialAds);
    s.field("RewardedAds", &AdsDefinition::RewardedAds);
}

}  // namespace kvo::zeph
