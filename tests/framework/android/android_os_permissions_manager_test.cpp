#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/android/android_os_permissions_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/services/device_controls.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace velmo::android::permissions;

namespace {

class AndroidOSPermissionsManagerTest : public platform::testkit::EngineTest {
protected:
    struct Raised {
        std::string event;
        void* sender;
        std::vector<AndroidPermission> permissions;
    };
    std::vector<Raised> raised;
    std::shared_ptr<AndroidOSPermissionsManager> manager;

    void SetUp() override {
        EngineTest::SetUp();
        manager = std::make_shared<AndroidOSPermissionsManager>();
        manager->OnCheckPermissionsResult.add([this](void* sender, const AndroidOSPermissionsEventArgs& a) {
            raised.push_back({"check", sender, a.Permissions});
        });
        manager->OnRequestPermissionsResult.add([this](void* sender, const AndroidOSPermissionsEventArgs& a) {
            raised.push_back({"request", sender, a.Permissions});
        });
    }
};

TEST_F(AndroidOSPermissionsManagerTest, AwayFromAndroidEveryPermissionIsGrantedAtOnce) {
    platform::Object* listener = find(AndroidOSPermissionsManager::EVENT_LISTENER_NAME);
    ASSERT_NE(listener, nullptr);
    EXPECT_TRUE(listener->survivesSceneSwitch());
    EXPECT_NE(listener->get<AndroidOSPermissionEventListener>(), nullptr);

    manager->CheckPermissions({"android.permission.CAMERA", "android.permission.RECORD_AUDIO"});
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].event, "check");
    EXPECT_EQ(raised[0].sender, manager.get());
    EXPECT_EQ(raised[0].permissions,
              (std::vector<AndroidPermission>{{"android.permission.CAMERA", true, false},
                                              {"android.permission.RECORD_AUDIO", true, false}}));
    manager->RequestPermissions({"android.permission.CAMERA"});
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1].event, "request");
    EXPECT_EQ(raised[1].permissions,
              (std::vector<AndroidPermission>{{"android.permission.CAMERA", true, false}}));
    EXPECT_TRUE(platform::services::BridgeControl().operations().empty());
}

TEST_F(AndroidOSPermissionsManagerTest, ParsesAnswerTexts) {
    struct Case {
        std::string data;
        std::vector<AndroidPermission> expected;
    };
    std::vector<Case> cases = {
        {"", {}},
        {"&&", {}},
        {"CAMERA|true|false", {{"CAMERA", true, false}}},
        {"CAMERA|TRUE|False&MIC|false|tRuE", {{"CAMERA", true, false}, {"MIC", false, true}}},
        {"CAMERA|true&MIC|false|false", {{"MIC", false, false}}},
        {"A|true|true|extra&B| false |true", {{"B", false, true}}},
        {"|true|false", {{"", true, false}}},
    };
    AndroidOSPermissionEventListener* listener = manager->EventListener();
    ASSERT_NE(listener, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        raised.clear();
        listener->OnABCheckPermissionResults(c.data);
        listener->OnABRequestPermissionResults(c.data);
        ASSERT_EQ(raised.size(), 2u);
        EXPECT_EQ(raised[0].event, "check");
        EXPECT_EQ(raised[1].event, "request");
        EXPECT_EQ(raised[0].sender, manager.get());
        EXPECT_EQ(raised[0].permissions, c.expected);
        EXPECT_EQ(raised[1].permissions, c.expected);
    }
    raised.clear();
    for (const char* bad : {"CAMERA|yes|false", "CAMERA|true|", "A|true|false&B|1|0"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(listener->OnABCheckPermissionResults(bad), std::invalid_argument);
    }
    EXPECT_TRUE(raised.empty());
}

TEST_F(AndroidOSPermissionsManagerTest, AnswersArriveThroughTheBridgeUntilDisposed) {
    platform::services::BridgeControl bridge;
    bridge.sendMessage(AndroidOSPermissionsManager::EVENT_LISTENER_NAME, "OnABRequestPermissionResults",
                       "CAMERA|false|true");
    bridge.sendMessage(AndroidOSPermissionsManager::EVENT_LISTENER_NAME, "SomethingElse",
                       "CAMERA|false|true");
    step(2);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].event, "request");
    EXPECT_EQ(raised[0].sender, manager.get());
    EXPECT_EQ(raised[0].permissions, (std::vector<AndroidPermission>{{"CAMERA", false, true}}));

    manager->Dispose();
    EXPECT_EQ(manager->EventListener(), nullptr);
    step();
    EXPECT_EQ(find(AndroidOSPermissionsManager::EVENT_LISTENER_NAME), nullptr);
    bridge.sendMessage(AndroidOSPermissionsManager::EVENT_LISTENER_NAME, "OnABCheckPermissionResults",
                       "CAMERA|true|false");
    step(2);
    manager->CheckPermissions({"CAMERA"});
    EXPECT_EQ(raised.size(), 1u);
}

}  // namespace
