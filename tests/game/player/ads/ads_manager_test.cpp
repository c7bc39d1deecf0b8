#include "player/ads/ads_manager.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "app/dialogs/error_generic_controller.hpp"
#include "framework/audio/audio_manager.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/core/clock.hpp"
#include "platform/io/file_system.hpp"
#include "platform/services/ads_control.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/data_manager.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "tests/game/app/zeph_app_test.hpp"
#include "ui/store/ad_store_item_vo.hpp"
#include "ui/store/ad_vo.hpp"

namespace kvo::zeph::test {
namespace {

using platform::base::DateTime;
using platform::base::TimeSpan;
using platform::services::AdCloseOrder;
using platform::services::AdsControl;

// A store item passed as the ad request, as the store's ad cells pass them.
struct StoreAd : AdStoreItemVO {
    StoreAd(const std::string& context, int64_t vuzezEdir, bool energy) {
        Placement = "rewarded_video";
        Context = context;
        VuzezEdirReward = vuzezEdir;
        RewardsEnergy = energy;
    }
};

std::shared_ptr<AdContextVO> Context(bool enabled, float cooldown, int32_t minSeconds) {
    auto context = std::make_shared<AdContextVO>();
    context->Enabled = enabled;
    context->CooldownSeconds = cooldown;
    context->MinSecondsSinceStart = minSeconds;
    return context;
}

class AdsManagerTest : public ZephAppTest {
protected:
    void SetUp() override {
        ZephAppTest::SetUp();
        app().IsConnectedToNetwork = true;
        app().SetUserData(std::make_shared<UserData>());
        auto ads = std::make_shared<AdsDefinition>();
        ads->InterstitialAds.set("post_game_ad", Context(true, 60, 300));
        ads->RewardedAds.set("second_chance_single", Context(true, 300, 0));
        ads->RewardedAds.set("energy_refill", Context(true, 0, 0));
        ads->RewardedAds.set("store_single", Context(true, 0, 0));
        ads->RewardedAds.set("switched_off", Context(false, 0, 0));
        app().AppData()->Ads = ads;
    }

    void TearDown() override {
        if (manager) manager->Dispose();
        ZephAppTest::TearDown();
    }

    void StartManager() {
        manager = std::make_shared<AdsManager>("1a2b3c4d5", "abcdefgh12345678");
        manager->OnAdShowComplete.add([this](bool rewarded) { completions.push_back(rewarded); });
        manager->OnRewardedVideoAvailable.add([this] { ++available; });
        manager->OnRewardedVideoUnavailable.add([this] { ++unavailable; });
        manager->Init();
    }

    void StartLoaded() {
        StartManager();
        ASSERT_TRUE(stepUntil([this] { return manager->IsRewardedAdReadyToPlay(); }, 30, "ad loaded"));
    }

    int Loads() const {
        AdsControl control;
        const auto& ops = control.operations();
        return int(std::count_if(ops.begin(), ops.end(),
                                 [](const std::string& op) { return op.rfind("load", 0) == 0; }));
    }

    bool Muted() { return velmo::audio::AudioManager::Instance()->AudioTransform().LocalIsMuted(); }

    std::shared_ptr<AdsManager> manager;
    std::vector<bool> completions;
    int available = 0;
    int unavailable = 0;
};

TEST_F(AdsManagerTest, OfflineInitDoesNothingAndEveryGateFails) {
    app().IsConnectedToNetwork = false;
    StartManager();
    step(5);
    EXPECT_FALSE(manager->IsInitializing());
    EXPECT_FALSE(manager->IsAvailable());
    EXPECT_EQ(Loads(), 0);
    EXPECT_FALSE(manager->IsAdEnabled(AdVO("rewarded_video", "store_single")));
}

TEST_F(AdsManagerTest, MissingSettingsLeaveAdsUnavailable) {
    manager = std::make_shared<AdsManager>("", "");
    manager->Init();
    step(5);
    EXPECT_FALSE(manager->IsAvailable());
    EXPECT_FALSE(AdsManager::s_HasBeenInitialized);
}

TEST_F(AdsManagerTest, FailedSdkInitialisationKeepsTheManagerInitialising) {
    AdsControl().next("init").fail(platform::ErrorKind::Other, 7, "no network config");
    StartManager();
    step(5);
    EXPECT_TRUE(manager->IsInitializing());
    EXPECT_FALSE(manager->IsAvailable());
    EXPECT_EQ(Loads(), 0);
}

TEST_F(AdsManagerTest, ContextGate) {
    StartLoaded();
    struct Case {
        const char* name;
        std::string context;
        DateTime firstLogin;  // seconds since start are counted from here
        bool connected;
        bool expected;
    };
    const DateTime now = platform::clock().utcNow();
    const Case cases[] = {
        {"rewarded context", "store_single", DateTime::minValue(), true, true},
        {"unknown context", "nowhere", DateTime::minValue(), true, false},
        {"disabled context", "switched_off", DateTime::minValue(), true, false},
        {"offline", "store_single", DateTime::minValue(), false, false},
        {"interstitial before its minimum time", "post_game_ad", now - TimeSpan::fromSeconds(299.5), true,
         false},
        {"interstitial after its minimum time", "post_game_ad", now - TimeSpan::fromSeconds(300), true, true},
        // The cloud sign-in stores the latest date: no time has passed, rewarded contexts need none.
        {"signed-in player, rewarded", "energy_refill", DateTime::maxValue(), true, true},
        {"signed-in player, interstitial", "post_game_ad", DateTime::maxValue(), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app().DataManager->SetFirstLogin(c.firstLogin);
        app().IsConnectedToNetwork = c.connected;
        AdVO ad("rewarded_video", c.context);
        EXPECT_EQ(manager->IsAdEnabled(ad), c.expected);
        EXPECT_EQ(manager->IsRewardedVideoAvailable(ad), c.expected);
    }
    app().IsConnectedToNetwork = true;
    app().AppData()->Ads = nullptr;
    EXPECT_FALSE(manager->IsAdEnabled(AdVO("rewarded_video", "store_single")));
}

TEST_F(AdsManagerTest, CooldownCountsFromTheStartOfTheShow) {
    StartLoaded();
    auto revive = std::make_shared<StoreAd>("second_chance_single", 0, false);
    // The calendar stands still while frames pass, so the cooldown is measured exactly.
    clock().freezeUtc(true);
    manager->ShowRewardedVideo(revive);
    ASSERT_TRUE(stepUntil([this] { return completions.size() == 2; }, 120, "show finished"));
    ASSERT_TRUE(stepUntil([this] { return manager->IsRewardedAdReadyToPlay(); }, 30, "reloaded"));
    EXPECT_FALSE(manager->IsAdEnabled(*revive));
    clock().advanceUtc(TimeSpan::fromSeconds(299.9));
    EXPECT_FALSE(manager->IsAdEnabled(*revive));
    clock().advanceUtc(TimeSpan::fromSeconds(0.1));
    EXPECT_TRUE(manager->IsAdEnabled(*revive));
    // Another context is not held back by it.
    EXPECT_TRUE(manager->IsAdEnabled(AdVO("rewarded_video", "store_single")));
}

TEST_F(AdsManagerTest, CompletionOrderFollowsTheSdk) {
    struct Case {
        const char* name;
        AdCloseOrder order;
        bool storeItem;
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {"reward then close", AdCloseOrder::RewardThenClose, true, {true, false}},
        {"close then reward", AdCloseOrder::CloseThenReward, true, {false, true}},
        {"closed early", AdCloseOrder::CloseOnly, true, {false}},
        {"not a store item", AdCloseOrder::RewardThenClose, false, {false}},
    };
    StartLoaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completions.clear();
        AdsControl().setCloseOrder(c.order);
        ASSERT_TRUE(stepUntil([this] { return manager->IsRewardedAdReadyToPlay(); }, 30, "loaded"));
        std::shared_ptr<AdVO> ad = c.storeItem ? std::make_shared<StoreAd>("store_single", 0, false)
                                               : std::make_shared<AdVO>("rewarded_video", "store_single");
        manager->ShowRewardedVideo(ad);
        stepSeconds(1.0);
        EXPECT_EQ(completions, c.expected);
        EXPECT_TRUE(manager->IsRewardedAdReadyToClose());
    }
}

TEST_F(AdsManagerTest, EnergyRewardIsCappedSavedAndTheAdReloads) {
    StartLoaded();
    auto userData = app().UserData();
    userData->EnergyAmount();
    userData->SetEnergyAmount(3);
    const std::string file = FilePathConstants::FILE_PATH_LOCAL_USER_DATA();
    ASSERT_FALSE(platform::io::files().exists(file));

    auto energy = std::make_shared<StoreAd>("energy_refill", 0, true);
    manager->ShowRewardedVideo(energy);
    ASSERT_TRUE(stepUntil([this] { return !completions.empty(); }, 120, "rewarded"));
    EXPECT_EQ(completions.front(), true);
    EXPECT_EQ(userData->EnergyAmount(), 5);
    // The forced save writes the player file at once.
    EXPECT_TRUE(platform::io::files().exists(file));

    const int availableBefore = available;
    ASSERT_TRUE(stepUntil([this] { return manager->IsRewardedAdReadyToPlay(); }, 30, "reloaded"));
    EXPECT_GT(available, availableBefore);

    completions.clear();
    manager->ShowRewardedVideo(energy);
    ASSERT_TRUE(stepUntil([this] { return !completions.empty(); }, 120, "rewarded again"));
    EXPECT_EQ(userData->EnergyAmount(), 6);
}

TEST_F(AdsManagerTest, OneShowAtATime) {
    StartLoaded();
    auto first = std::make_shared<StoreAd>("store_single", 0, false);
    manager->ShowRewardedVideo(first);
    EXPECT_FALSE(manager->IsRewardedVideoAvailable(*first));
    manager->ShowRewardedVideo(std::make_shared<StoreAd>("energy_refill", 0, true));
    stepSeconds(1.0);
    EXPECT_EQ(completions, (std::vector<bool>{true, false}));
    const auto& ops = AdsControl().operations();
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "show abcdefgh12345678"), 1);
}

TEST_F(AdsManagerTest, FailedLoadIsRetriedOnceAfterTwoSeconds) {
    AdsControl().queueFill(false);
    StartManager();
    ASSERT_TRUE(stepUntil([this] { return unavailable == 1; }, 30, "load failed"));
    EXPECT_EQ(Loads(), 1);
    ASSERT_TRUE(manager->UpdateHandle());
    EXPECT_EQ(manager->UpdateHandle()->ID(), "[UH] - Ads");
    EXPECT_EQ(manager->UpdateHandle()->PendingCallCount(), 1u);
    stepSeconds(1.9);
    EXPECT_EQ(Loads(), 1);
    stepSeconds(0.2);
    EXPECT_EQ(Loads(), 2);
    ASSERT_TRUE(stepUntil([this] { return manager->IsRewardedAdReadyToPlay(); }, 30, "loaded"));
    EXPECT_EQ(available, 1);
    stepSeconds(3.0);
    EXPECT_EQ(Loads(), 2);
}

TEST_F(AdsManagerTest, AudioIsMutedOnlyWhileTheAdIsOnScreen) {
    struct Case {
        const char* name;
        AdCloseOrder order;
        bool failDisplay;
    };
    const Case cases[] = {
        {"rewarded first", AdCloseOrder::RewardThenClose, false},
        {"closed first", AdCloseOrder::CloseThenReward, false},
        {"closed only", AdCloseOrder::CloseOnly, false},
        {"display failed", AdCloseOrder::RewardThenClose, true},
    };
    StartLoaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completions.clear();
        AdsControl control;
        control.setCloseOrder(c.order);
        control.setAdLengthFrames(10);
        if (c.failDisplay) control.failNextShow();
        ASSERT_TRUE(stepUntil([this] { return manager->IsRewardedAdReadyToPlay(); }, 30, "loaded"));
        manager->ShowRewardedVideo(std::make_shared<StoreAd>("store_single", 0, false));
        step(2);
        EXPECT_EQ(Muted(), !c.failDisplay);
        ASSERT_TRUE(stepUntil([this] { return !completions.empty(); }, 30, "first completion"));
        EXPECT_FALSE(Muted());
        stepSeconds(0.5);
        EXPECT_FALSE(Muted());
        if (c.failDisplay) {
            auto dialog = app().OpenDialog();
            ASSERT_TRUE(dialog);
            EXPECT_EQ(completions, std::vector<bool>{false});
            ASSERT_TRUE(stepUntil([&] { return dialog->IsInteractive(); }, 120, "dialog"));
            dialog->PressButton(0);
            stepSeconds(1.0f);
        }
    }
}

TEST_F(AdsManagerTest, MissingAdShowsTheDialogWhoseButtonCallsBack) {
    AdsControl().queueFill(false);
    StartManager();
    ASSERT_TRUE(stepUntil([this] { return unavailable == 1; }, 30, "load failed"));
    int pressed = 0;
    EXPECT_FALSE(
        manager->CheckRewardedAdAvailability(AdVO("rewarded_video", "store_single"), [&] { ++pressed; }));
    auto dialog = app().OpenDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(stepUntil([&] { return dialog->IsInteractive(); }, 120, "dialog"));
    dialog->PressButton(0);
    EXPECT_EQ(pressed, 0);
    stepSeconds(1.0f);
    EXPECT_EQ(pressed, 1);
    ASSERT_TRUE(stepUntil([this] { return manager->IsRewardedAdReadyToPlay(); }, 200, "retried"));
    EXPECT_TRUE(
        manager->CheckRewardedAdAvailability(AdVO("rewarded_video", "store_single"), [&] { ++pressed; }));
}

}  // namespace
}  // namespace kvo::zeph::test
