// Notifications, consent, device information, reachability, browser, Android bridge, gallery.
#include "platform/codec/image.hpp"
#include "platform/core/app.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/io/io_system.hpp"
#include "platform/net/net_system.hpp"
#include "platform/services/device_controls.hpp"
#include "services_fixture.hpp"

namespace platform::services {
namespace {

using DeviceServicesTest = ServicesTest;

TEST_F(DeviceServicesTest, NotificationsAreNumberedAndKeptByTheDevice) {
    base::DateTime fire(639'028'260'000'000'000LL, base::DateTimeKind::Local);
    EXPECT_EQ(notifications().schedule("T", "x", fire, "GameNotifications"), 0);  // no channel yet
    notifications().registerChannel({"GameNotifications", "Game Notifications", "Game Notifications", 3});
    EXPECT_EQ(notifications().schedule("Daily Reward Available!", "Come back", fire, "GameNotifications"), 1);
    EXPECT_EQ(notifications().schedule("Claim Free Gift", "Store", fire, "GameNotifications"), 2);

    restartProcess();
    NotificationControl control;
    ASSERT_EQ(control.scheduled().size(), 2u);
    EXPECT_EQ(control.scheduled()[0].title, "Daily Reward Available!");
    EXPECT_EQ(control.scheduled()[1].fireLocal, fire);
    EXPECT_FALSE(notifications().launchedFromNotification());
    notifications().cancelAll();
    EXPECT_TRUE(control.scheduled().empty());
    EXPECT_EQ(notifications().schedule("Again", "x", fire, "GameNotifications"), 3);
    control.setLaunchedFromNotification(control.scheduled()[0]);
    EXPECT_EQ(notifications().launchedFromNotification()->id, 3);
}

TEST_F(DeviceServicesTest, ConsentDeviceAndClipboard) {
    EXPECT_EQ(consent().current(), ConsentState{});
    consent().set(ConsentIntent::Granted, ConsentIntent::Denied);
    EXPECT_EQ(int(consent().current().ads), 1);
    EXPECT_EQ(int(consent().current().analytics), 2);

    const DeviceInfo& d = device().info();
    EXPECT_EQ(d.model, config().device.model);
    EXPECT_EQ(d.uniqueId, config().device.uniqueId);
    EXPECT_EQ(d.processorCount, config().device.processorCount);
    EXPECT_EQ(d.culture, "en-US");
    EXPECT_FALSE(d.isAndroid);
    EXPECT_FALSE(d.isEditor);
    EXPECT_TRUE(d.isPlaying);
    EXPECT_FALSE(d.engineVersion.empty());

    DeviceInfo host;
    detail::readLinuxFacts(host);
    EXPECT_GT(host.processorCount, 0);
    EXPECT_GT(host.systemMemoryMb, 0);
    EXPECT_EQ(host.operatingSystem.rfind("Linux ", 0), 0u);

    clipboard().setText("ABCDEF1234");
    inAppRestart();
    EXPECT_EQ(clipboard().text(), "ABCDEF1234");
}

TEST_F(DeviceServicesTest, UnreachableNetworkStopsHttpToo) {
    NetworkControl().setReachability(Reachability::NotReachable);
    EXPECT_FALSE(network().isReachable());
    auto call = net::send(net::HttpRequest::get("http://127.0.0.1:9/"));
    step();
    EXPECT_EQ(call->error(), "network unreachable");
}

TEST_F(DeviceServicesTest, BrowserOpensOnlyWebAddresses) {
    struct Case {
        std::string url;
        bool accepted;
    };
    std::vector<Case> cases = {
        {"https://play.example/store/apps/details?id=com.zeph", true},
        {"HTTP://example.com", true},
        {"market://details?id=com.zeph", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"ftp://example.com/file", false},
        {"", false},
    };
    std::vector<std::string> accepted;
    for (const Case& c : cases) {
        EXPECT_EQ(browser().open(c.url), c.accepted) << c.url;
        if (c.accepted) accepted.push_back(c.url);
    }
    BrowserControl control;
    EXPECT_EQ(control.opened(), accepted);
    EXPECT_EQ(logs().lines(log::Level::Warning).size(), 5u);

    control.pauseOnOpen(3);
    browser().open("https://example.com/privacy");
    step();
    EXPECT_TRUE(app().isPaused());
    step(2);
    EXPECT_TRUE(app().isPaused());
    step();
    EXPECT_FALSE(app().isPaused());
}

struct BridgeListener : Component {
    BridgeListener() : Component(Hooks::None) {}
    void onBridgeMessage(const std::string& method, const std::string& arg) override {
        got->push_back(method + "(" + arg + ")");
    }
    std::vector<std::string>* got = nullptr;
};

TEST_F(DeviceServicesTest, AndroidBridgeAnswersAtOnceAwayFromAndroid) {
    EXPECT_FALSE(android().isAvailable());
    auto r = android().callStatic("com.velmo.utils.AndroidPermissionsEngineBridgeActivity",
                                  "CheckPermissions", {"a"});
    EXPECT_EQ(int(r.error().kind), int(ErrorKind::NotAvailable));

    BridgeControl control;
    control.onStaticCall("android.util.DisplayMetrics", "xdpi", [](const std::vector<std::string>&) {
        return Result<std::string>(std::string("420"));
    });
    EXPECT_EQ(android().callStatic("android.util.DisplayMetrics", "xdpi").value(), "420");

    Object* listener = createObject("[Android OS Permissions Listener]");
    listener->add<BridgeListener>()->got = &events;
    control.sendMessage("[Android OS Permissions Listener]", "OnABCheckPermissionResults",
                        "CAMERA|true|false");
    EXPECT_TRUE(events.empty());
    step();
    EXPECT_EQ(events, std::vector<std::string>{"OnABCheckPermissionResults(CAMERA|true|false)"});
}

TEST_F(DeviceServicesTest, GalleryReturnsATestImageAPathOrACancel) {
    auto first = gallery().pickImage("Select a screenshot", "image/*");
    EXPECT_FALSE(first.isDone());
    auto path = value(first);
    ASSERT_TRUE(path.has_value());
    auto bytes = io::files().readAllBytes(*path);
    ASSERT_TRUE(bytes.ok());
    auto image = codec::image::decode(bytes.value());
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->w, 64);

    GalleryControl control;
    control.setNextPath("/sdcard/DCIM/shot.jpg");
    control.cancelNext();
    EXPECT_EQ(value(gallery().pickImage("t", "image/*")),
              std::optional<std::string>("/sdcard/DCIM/shot.jpg"));
    EXPECT_EQ(value(gallery().pickImage("t", "image/*")), std::nullopt);
    EXPECT_TRUE(control.called("pickImage Select a screenshot image/*"));
}

}  // namespace
}  // namespace platform::services
