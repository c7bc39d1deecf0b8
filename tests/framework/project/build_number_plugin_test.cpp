#include <gtest/gtest.h>

#include <string>

#include "framework/project/build_number_plugin.hpp"
#include "platform/services/services_system.hpp"
#include "platform/testkit/engine_test.hpp"

using velmo::plugins::BuildNumberPlugin;

namespace {

class BuildNumberPluginTest : public platform::testkit::EngineTest {};

struct Case {
    const char* current;
    const char* reference;
    int expected;
};

TEST_F(BuildNumberPluginTest, ComparesDottedPartsAsNumbers) {
    const Case cases[] = {
        {"1.2.3", "1.2.3", 0},  {"1.2", "1.10", -1},  {"1.10", "1.9", 1},
        {"1.2", "1.2.1", -1},   {"1.2.1", "1.2", 1},  {"1.0", "1.0.0", 1},
        {"1.0.0", "1.0", 1},    {"2", "1.9.9", 1},    {"1.02", "1.2", 1},
        {"0.0.9", "0.1.0", -1}, {" 1.+2", "1.3", -1}, {"-1", "0", -1},
        {"1.a", "1.a", 0},      {"", "", 0},          {"3.0", "2.x", 1},
        {"0.5", "1.x", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildNumberPlugin::CompareBuildNumbers(c.current, c.reference), c.expected)
            << c.current << " against " << c.reference;
    }
    logs().expectNoErrors();
    EXPECT_TRUE(logs().lines(platform::log::Level::Warning).empty());
}

TEST_F(BuildNumberPluginTest, APartThatIsNoNumberIsLoggedAndNotOlder) {
    const Case cases[] = {
        {"1.a", "1.2", 1},
        {"1..2", "1.0.3", 1},
        {"1.3.", "1.3", 1},
        {"1.2", "1.b", 1},
        {"1.2.99999999999", "1.2.3", 1},
        {"1.2", " .2", 1},
    };
    for (const Case& c : cases) {
        logs().clear();
        EXPECT_EQ(BuildNumberPlugin::CompareBuildNumbers(c.current, c.reference), c.expected)
            << c.current << " against " << c.reference;
        EXPECT_EQ(logs().lines(platform::log::Level::Warning).size(), 1u)
            << c.current << " against " << c.reference;
        EXPECT_TRUE(logs().contains("[BuildNumberPlugin] - Cannot compare \"" + std::string(c.current) +
                                    "\" with \"" + c.reference + "\""));
    }
}

TEST_F(BuildNumberPluginTest, TheBuildNumberIsTheDevicesVersionName) {
    EXPECT_EQ(BuildNumberPlugin::GetBuildNumber(), platform::services::device().info().buildNumber);
    EXPECT_FALSE(BuildNumberPlugin::GetBuildNumber().empty());
}

}  // namespace
