#pragma once
// The ad contexts: one interstitial and seven rewarded-video contexts.

namespace kvo::zeph {

class AdsDefinition;

class PopulateAdsData {
public:
    // Adds the interstitial context, then the rewarded ones.
    static void Populate(AdsDefinition& target);

    PopulateAdsData() = delete;
};

}  // namespace kvo::zeph
