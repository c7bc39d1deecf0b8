/*
 * Builds the ad definitions and compares the interstitial and rewarded contexts with two expected
 * tables, in order.
 */
#include "content/populate_ads_data.hpp"

#include <gtest/gtest.h>

#include <string>

#include "run/definitions/ads_definition.hpp"

namespace kvo::zeph::test {
namespace {

TEST(PopulateAdsDataTest, OneInterstitialAndSevenRewardedContextsInOrder) {
    struct Row {
        std::string id;
        float cooldownSeconds;
        int32_t minSecondsSinceStart;
    };
    const Row interstitial[] = {{"post_game_ad", 60.0f, 300}};
    const Row rewarded[] = {{"daily_reward", 0.0f, 0},   {"energy_refill", 0.0f, 0},
                            {"pre_game_boost", 0.0f, 0}, {"second_chance_single", 300.0f, 0},
                            {"store_single", 0.0f, 0},   {"store_super", 0.0f, 0},
                            {"store_ink", 0.0f, 0}};
    AdsDefinition ads;
    PopulateAdsData::Populate(ads);
    // Generic, so it can take both maps and row arrays of different lengths. A failed ASSERT
    // returns from the lambda alone, so the rewarded ads are still checked after a failure in the
    // interstitial ones.
    auto check = [](const auto& map, const auto& rows) {
        ASSERT_EQ(map.size(), std::size(rows));
        for (size_t i = 0; i < std::size(rows); ++i) {
            SCOPED_TRACE(rows[i].id);
            // Reads by position instead of by key, which is what makes the order part of the
            // check.
            const auto& [id, context] = map.items()[i];
            EXPECT_EQ(id, rows[i].id);
            ASSERT_NE(context, nullptr);
            EXPECT_TRUE(context->Enabled);
            EXPECT_FLOAT_EQ(context->CooldownSeconds, rows[i].cooldownSeconds);
            EXPECT_EQ(context->MinSecondsSinceStart, rows[i].minSecondsSinceStart);
        }
    };
    check(ads.InterstitialAds, interstitial);
    check(ads.RewardedAds, rewarded);
}

}  // namespace
}  // namespace kvo::zeph::test
