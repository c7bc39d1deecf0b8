/*
 * Checks the steps that bring up notifications, analytics, tracking and the online managers, with
 * device and store state set through the platform controls beforehand. Order matters between them:
 * analytics leaves records with the tracking manager, whose start then deals with them, and it
 * reports a notification launch only if the notification step has already stored its manager. The
 * online managers follow one pattern, reading the application's network flag when their step runs,
 * so that flag must be set first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_data.hpp"
#include "app/commands/init_ads_command.hpp"
#include "app/commands/init_analytics_command.hpp"
#include "app/commands/init_iap_command.hpp"
#include "app/commands/init_notification_command.hpp"
#include "app/commands/init_tapjoy_offerwall_command.hpp"
#include "app/commands/init_tracking_command.hpp"
#include "platform/services/device_controls.hpp"
#include "platform/services/services_system.hpp"
#include "platform/services/store_control.hpp"
#include "player/ads/ads_manager.hpp"
#include "player/analytics/tracking_manager.hpp"
#include "player/notifications/android_notification_manager.hpp"
#include "player/offerwall/tapjoy_offerwall_manager.hpp"
#include "tests/game/app/commands/startup_command_fixture.hpp"
#include "ui/store/iap_manager.hpp"
#include "ui/store/iap_store_item_vo.hpp"

namespace kvo::zeph::test {
namespace {

class StartupServicesTest : public StartupCommandTest {
protected:
    // A tracking manager with nothing recorded yet.
    void FreshTracker() {
        // The old manager is disposed before InitTrackingManager sets up the next one; the null
        // check covers an application without one.
        if (app().m_TrackingManager) app().m_TrackingManager->Dispose();
        app().InitTrackingManager();
    }
    // Names of the records the tracking manager holds back until its Init.
    std::vector<std::string> PendingNames() {
        std::vector<std::string> names;
        // Keeps the order of recording, which the tests compare. The at call throws on a missing
        // field, so a record without a name fails the test.
        for (const auto& record : app().m_TrackingManager->PendingRecords())
            names.push_back(record.at("name").get<std::string>());
        return names;
    }
};

TEST_F(StartupServicesTest, NotificationStepInstallsTheManagerWithItsChannel) {
    Run<InitNotificationCommand>();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(logs().contains("INIT NOTIFICATIONS COMMAND"));
    ASSERT_NE(app().NotificationManager, nullptr);
    // Other channels may be registered as well; one match is enough.
    bool registered = false;
    for (const auto& channel : platform::services::notifications().channels())
        registered = registered || channel.id == AndroidNotificationManager::CHANNEL_ID;
    EXPECT_TRUE(registered);
}

TEST_F(StartupServicesTest, AnalyticsStepRecordsStartDeviceAndANotificationLaunch) {
    // The last row has a launch notification but no manager, and expects the same two records as a
    // plain launch.
    const struct {
        const char* name;
        bool withNotificationManager;
        bool launchedFromNotification;
        std::vector<std::string> expected;
    } cases[] = {
        {"plain launch", true, false, {"gameStarted", "clientDevice"}},
        {"notification launch", true, true, {"gameStarted", "clientDevice", "notificationOpened"}},
        {"no notification manager", false, true, {"gameStarted", "clientDevice"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh manager the records would add up over the rounds, and the second case
        // would see five names instead of three.
        FreshTracker();
        platform::services::NotificationControl().setLaunchedFromNotification(
            c.launchedFromNotification
                ? std::optional<platform::services::Notification>(
                      platform::services::Notification{1, "t", "x", {}, "GameNotifications"})
                : std::nullopt);
        // Cleared in each round, or the manager from the second case would still be there in the
        // third, which needs it absent.
        app().NotificationManager.reset();
        if (c.withNotificationManager) Run<InitNotificationCommand>();
        Run<InitAnalyticsCommand>();
        EXPECT_EQ(PendingNames(), c.expected);
        for (const auto& record : app().m_TrackingManager->PendingRecords())
            EXPECT_EQ(record.at("platform"), "ANDROID");
        // Only the notification launch expects three names, and its extra record is the last, at
        // index 2.
        if (c.expected.size() == 3) {
            EXPECT_EQ(app().m_TrackingManager->PendingRecords()[2].at("params").at("notificationLaunch"),
                      true);
        }
    }
}

TEST_F(StartupServicesTest, TrackingStepStartsTheTrackingManager) {
    FreshTracker();
    Run<InitAnalyticsCommand>();
    // Makes sure there is something to drop, so that the empty list after the tracking step means
    // something.
    ASSERT_FALSE(app().m_TrackingManager->PendingRecords().empty());
    EXPECT_FALSE(app().m_TrackingManager->IsInitialized());
    Run<InitTrackingCommand>();
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(app().m_TrackingManager->IsInitialized());
    // No player consent yet: the held-back records are dropped, not sent later.
    EXPECT_TRUE(app().m_TrackingManager->PendingRecords().empty());
}

// The three online managers: each step creates its manager, stores it, starts it only online and
// completes at once.
struct ServiceCase {
    // Also the key RunStep compares against, so the two must match; a name it does not know runs
    // nothing.
    const char* name;
    const char* logLine;
    // Reads the application's member anew on each call, so after a second run it gives the
    // replacement. Returning the base type lets one loop handle the three managers.
    std::function<std::shared_ptr<AbstractInternetFeatureManager>(ZEPHApplication&)> manager;
};

class StartupServiceFamilyTest : public StartupServicesTest, public ::testing::WithParamInterface<bool> {
protected:
    static std::vector<ServiceCase> Cases() {
        return {
            {"IAP", "IAP COMMAND START",
             [](ZEPHApplication& a) -> std::shared_ptr<AbstractInternetFeatureManager> {
                 return a.IAPManager;
             }},
            {"Ads", "INIT Ads COMMAND",
             [](ZEPHApplication& a) -> std::shared_ptr<AbstractInternetFeatureManager> {
                 return a.AdsManager;
             }},
            {"Offerwall", "INIT TAPJOY OFFERWALL COMMAND",
             [](ZEPHApplication& a) -> std::shared_ptr<AbstractInternetFeatureManager> {
                 return a.TapjoyOfferwallManager;
             }},
        };
    }
    void RunStep(const std::string& name) {
        if (name == "IAP") Run<InitIAPCommand>();
        if (name == "Ads") Run<InitAdsCommand>();
        if (name == "Offerwall") Run<InitTapjoyOfferwallCommand>();
    }
};

TEST_P(StartupServiceFamilyTest, CreatesStoresAndStartsItsManagerOnlyOnline) {
    const bool online = GetParam();
    app().IsConnectedToNetwork = online;
    for (const ServiceCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const int before = completions;
        RunStep(c.name);
        EXPECT_EQ(completions, before + 1);
        EXPECT_TRUE(logs().contains(c.logLine));
        // This copy keeps the first manager alive after the application drops it, so it can still
        // be asked whether it was disposed, and its address cannot be reused by the replacement.
        std::shared_ptr<AbstractInternetFeatureManager> manager = c.manager(app());
        ASSERT_NE(manager, nullptr);
        // An online start may be under way or already finished, so either state counts; offline
        // both must be false.
        EXPECT_EQ(manager->IsInitializing() || manager->IsInitialized(), online);

        // A second run replaces the manager and lets the first one go.
        RunStep(c.name);
        EXPECT_TRUE(manager->IsDisposed());
        EXPECT_NE(c.manager(app()), manager);
    }
    // Ten more steps show that offline managers do not start by themselves later and online ones
    // do not fall back.
    step(10);
    for (const ServiceCase& c : Cases())
        EXPECT_EQ(c.manager(app())->IsInitializing() || c.manager(app())->IsInitialized(), online) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Network, StartupServiceFamilyTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Online" : "Offline"; });

TEST_F(StartupServicesTest, PurchaseManagerBecomesAvailableOnceTheStoreHasItsProducts) {
    auto item = std::make_shared<IAPStoreItemVO>();
    item->ID = "ink_pack_small";
    app().AppData()->Store->IAPStoreItems.push_back(item);
    // The item was added by hand and not by decoding, so the step that follows decoding is called
    // explicitly.
    app().AppData()->Store->HandleAfterJSONDecode();
    // The catalogue key has to equal the item's ID for the store to know the product.
    platform::services::StoreControl().setCatalogue({{"ink_pack_small", {"$0.99", "Ink", "USD", {}}, true}});
    app().IsConnectedToNetwork = true;

    Run<InitIAPCommand>();
    EXPECT_EQ(completions, 1);
    IAPManager& manager = *app().IAPManager;
    int initialized = 0;
    // Subscribing after Run is early enough because the manager is still initializing, as the next
    // check confirms.
    manager.OnInitializeComplete.add([&](void*, const velmo::EventArgs&) { ++initialized; });
    EXPECT_TRUE(manager.IsInitializing());
    EXPECT_FALSE(manager.IsAvailable());
    ASSERT_TRUE(stepUntil([&] { return manager.IsAvailable(); }, 60, "purchase manager available"));
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(logs().contains("[IAP] - Elapsed Time SUCCESS "));
    EXPECT_TRUE(manager.PendingPurchases().empty());
    // Init again does nothing once initialised.
    manager.Init();
    step(5);
    // Still 1, so the second Init did not announce completion again.
    EXPECT_EQ(initialized, 1);
}

TEST_F(StartupServicesTest, PurchaseManagerWithoutProductsStaysUnavailable) {
    // The built-in catalogue sells nothing through the store.
    app().IsConnectedToNetwork = true;
    Run<InitIAPCommand>();
    step(10);
    EXPECT_TRUE(logs().contains("[IAP] - Product Fetch Failed - NoProductsAvailable"));
    EXPECT_FALSE(app().IAPManager->IsAvailable());
    // A failed product fetch leaves the manager initializing, so that state alone does not mean
    // the store will become available; IsAvailable is the one to ask.
    EXPECT_TRUE(app().IAPManager->IsInitializing());
}

}  // namespace
}  // namespace kvo::zeph::test
