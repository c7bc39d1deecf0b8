/*
 * Pins down when the store's free gift and free Ink ad can be claimed, against a UTC clock frozen
 * at noon. The StoreClaimTest fixture marks the gift as just collected, so its tests start with
 * the ad as the open reward and move one timestamp at a time. The two timers treat their boundary
 * differently: the gift needs more than its wait to pass, the ad exactly its wait.
 */
#include "ui/store/store_claim_util.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/clock.hpp"
#include "player/data/user_free_gift_reward_vo.hpp"
#include "tests/game/ui/store/store_test_fixture.hpp"
#include "util/date_time_util.hpp"

namespace kvo::zeph::test {
namespace {

using platform::base::DateTime;
using platform::base::TimeSpan;

class StoreClaimTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // A fatal failure in the base SetUp returns to this point without stopping this one, and
        // record may then be unusable.
        if (HasFatalFailure()) return;
        platform::ClockControl(platform::clock()).setUtc(NOW);
        platform::ClockControl(platform::clock()).freezeUtc(true);
        // Nothing but the ad cool-down counts unless a test says otherwise.
        record->FreeGiftRewardTracking->SetLastCollectedUTC(NOW);
    }
    AdStoreItemVO& InkAd() { return *Catalogue().GetAdStoreItemByID(StoreClaimUtil::FREE_INK_AD_ID); }
    void WatchedInkAdAgo(double seconds) {
        record->SetLastWatchedAdTime(StoreClaimUtil::FREE_INK_AD_ID, NOW.addSeconds(-seconds));
    }
    static inline const DateTime NOW = DateTime(2026, 3, 14, 12, 0, 0, 0, platform::base::DateTimeKind::Utc);
};

class StoreClaimWithoutRecordTest : public ZephAppTest {};

TEST_F(StoreClaimWithoutRecordTest, NothingIsClaimableBeforeThePlayerRecordIsInstalled) {
    ASSERT_FALSE(app().UserDataIsInitialized());
    EXPECT_FALSE(StoreClaimUtil::HasClaimableFreeReward());
}

TEST_F(StoreClaimTest, TheFreeGiftComesEveryEightHours) {
    record->FreeGiftRewardTracking->SetLastCollectedUTC(DateTimeUtil::Epoch);
    // An ad watched a second ago is cooling down, so the combined check at the end can be true
    // through the gift alone.
    WatchedInkAdAgo(1);
    EXPECT_TRUE(StoreClaimUtil::IsFreeVuzezEdirClaimable());
    // 28800 s is 8 h: at exactly that age the gift is still closed, one second later it opens.
    record->FreeGiftRewardTracking->SetLastCollectedUTC(NOW.addSeconds(-28800));
    EXPECT_FALSE(StoreClaimUtil::IsFreeVuzezEdirClaimable());
    record->FreeGiftRewardTracking->SetLastCollectedUTC(NOW.addSeconds(-28801));
    EXPECT_TRUE(StoreClaimUtil::IsFreeVuzezEdirClaimable());
    EXPECT_TRUE(StoreClaimUtil::HasClaimableFreeReward());
}

TEST_F(StoreClaimTest, TheInkAdCoolsDownForItsThreshold) {
    EXPECT_TRUE(StoreClaimUtil::IsFreeInkClaimable()) << "never watched";
    EXPECT_EQ(StoreClaimUtil::GetAdCooldownRemaining(InkAd()), TimeSpan());
    // The threshold is 43200 s, or 12 h, so 43199 s leaves one second, and 43200 s already makes
    // the ad claimable.
    WatchedInkAdAgo(43199);
    EXPECT_EQ(StoreClaimUtil::GetAdCooldownRemaining(InkAd()), TimeSpan::fromSeconds(1));
    EXPECT_FALSE(StoreClaimUtil::IsFreeInkClaimable());
    EXPECT_FALSE(StoreClaimUtil::HasClaimableFreeReward());
    WatchedInkAdAgo(43200);
    EXPECT_TRUE(StoreClaimUtil::IsFreeInkClaimable());
    // The device's time zone changes nothing.
    WatchedInkAdAgo(43199);
    platform::ClockControl(platform::clock()).setLocalOffset(TimeSpan::fromHours(-7));
    EXPECT_EQ(StoreClaimUtil::GetAdCooldownRemaining(InkAd()), TimeSpan::fromSeconds(1));
}

TEST_F(StoreClaimTest, WithoutTheInkAdOnlyTheGiftCounts) {
    auto& ads = Catalogue().AdStoreItems;
    std::erase_if(ads, [](const auto& ad) { return ad->ID == StoreClaimUtil::FREE_INK_AD_ID; });
    // This call builds the id lookups again, so they match the list without the ad.
    Catalogue().HandleAfterJSONDecode();
    EXPECT_FALSE(StoreClaimUtil::IsFreeInkClaimable());
    EXPECT_FALSE(StoreClaimUtil::HasClaimableFreeReward());
    record->FreeGiftRewardTracking->SetLastCollectedUTC(DateTimeUtil::Epoch);
    EXPECT_TRUE(StoreClaimUtil::HasClaimableFreeReward());
}

}  // namespace
}  // namespace kvo::zeph::test
