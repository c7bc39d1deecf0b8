// The rewarded-ads stand-in: fill, show and the order of its closing events.
#include "platform/core/app.hpp"
#include "platform/services/ads_control.hpp"
#include "platform/services/device_controls.hpp"
#include "services_fixture.hpp"

namespace platform::services {
namespace {

class AdsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        expectOk(ads().init("1a2b3c4d5"));
        ad = ads().createRewardedAd("abcdefgh12345678");
        ad->loaded.add([this] { events.push_back("loaded"); });
        ad->loadFailed.add(
            [this](const AdError& e) { events.push_back("loadFailed " + std::to_string(e.code)); });
        ad->displayed.add([this] { events.push_back(app().isPaused() ? "displayed paused" : "displayed"); });
        ad->displayFailed.add([this](const AdError& e) { events.push_back("displayFailed " + e.message); });
        ad->rewarded.add(
            [this](const AdReward& r) { events.push_back("rewarded " + std::to_string(r.amount)); });
        ad->closed.add([this] { events.push_back(app().isPaused() ? "closed paused" : "closed"); });
    }
    void TearDown() override {
        ad.reset();
        ServicesTest::TearDown();
    }
    std::shared_ptr<RewardedAd> ad;
};

TEST_F(AdsTest, LoadsWithFillOrNoFill) {
    AdsControl().queueFill(false);
    ad->load();
    EXPECT_TRUE(events.empty());
    step();
    EXPECT_FALSE(ad->isReady());
    ad->load();
    step();
    EXPECT_TRUE(ad->isReady());
    EXPECT_EQ(events, (std::vector<std::string>{"loadFailed 509", "loaded"}));

    NetworkControl().setReachability(Reachability::NotReachable);
    ad->load();
    step();
    EXPECT_EQ(events.back(), "loadFailed 1");
    EXPECT_FALSE(ad->isReady());
}

TEST_F(AdsTest, ShowRaisesItsEventsInTheSetOrder) {
    struct Case {
        AdCloseOrder order;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases = {
        {AdCloseOrder::RewardThenClose, {"displayed", "rewarded 5", "closed"}},
        {AdCloseOrder::CloseThenReward, {"displayed", "closed", "rewarded 5"}},
        {AdCloseOrder::CloseOnly, {"displayed", "closed"}},
    };
    AdsControl control;
    control.setReward({"ink", 5});
    control.setAdLengthFrames(10);
    for (const Case& c : cases) {
        control.setCloseOrder(c.order);
        ad->load();
        step();
        events.clear();
        ad->show();
        EXPECT_FALSE(ad->isReady());
        step();
        EXPECT_EQ(events, std::vector<std::string>{"displayed"});
        step(9);
        EXPECT_EQ(events.size(), 1u);
        step();
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(AdsTest, DisplayFailuresAndPausing) {
    ad->show();  // nothing loaded
    step();
    ad->load();
    step();
    AdsControl control;
    control.failNextShow({3, "render failed"});
    ad->show();
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"displayFailed no ad is ready to show", "loaded",
                                                "displayFailed render failed"}));

    events.clear();
    control.setPausesApp(true);
    control.setAdLengthFrames(30);
    ad->load();
    step();
    ad->show();
    step();
    EXPECT_TRUE(app().isPaused());
    step(29);
    EXPECT_TRUE(app().isPaused());
    step();
    EXPECT_FALSE(app().isPaused());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "displayed paused", "rewarded 1", "closed"}));
}

}  // namespace
}  // namespace platform::services
