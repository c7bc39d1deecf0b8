/*
 * Checks that only http and https dashboard addresses are used, both when the tool opens one and
 * when the settings load one. The first test hands addresses straight to the controller and
 * catches what it would open. The second writes a settings file and sets the environment variable,
 * clearing it first so that the surrounding shell has no influence.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "player/support/cs_tool_settings.hpp"
#include "player/support/cs_tools_controller.hpp"

namespace kvo::zeph::test {
namespace {

using platform::base::DateTime;
using platform::base::DateTimeKind;

// Only http and https dashboard addresses reach the browser.
TEST(CSDashboardAddressTest, OnlyWebAddressesAreOpened) {
    struct Case {
        std::string base;
        bool opened;
    };
    // The upper-case HTTP entry shows that the scheme is compared without regard to case.
    const Case cases[] = {
        {"https://dashboard.example/players", true},
        {"HTTP://dashboard.example/players", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://players#Intent;end", false},
        {"dashboard.example/players", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        CSToolsController tool(c.base, [] { return DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc); });
        // Declared inside the loop, so an address opened by one case cannot count for the next.
        std::string opened;
        tool.OnOpenURL = [&](const std::string& url) { opened = url; };
        tool.OnUserIDInputUpdate("Ab12");
        const std::string address = tool.OpenDashboard();
        EXPECT_EQ(!opened.empty(), c.opened);
        EXPECT_EQ(address, c.opened ? c.base + "/Ab12" : "");
    }
}

TEST(CSDashboardAddressTest, SettingsRefuseAnAddressThatIsNotHttp) {
    // The process id keeps test processes running side by side out of each other's files.
    const auto folder =
        std::filesystem::temp_directory_path() / ("zeph_cs_address_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "settings.json").string();
    ::unsetenv(CSToolSettings::DASHBOARD_URL);

    std::ofstream(path) << R"({"ZEPH_CS_DASHBOARD_URL":"file:///tmp/players"})";
    std::string warning;
    EXPECT_EQ(CSToolSettings::Load(path, &warning).DashboardUrl, "");
    EXPECT_NE(warning.find("http"), std::string::npos);

    ::setenv(CSToolSettings::DASHBOARD_URL, "javascript:void(0)", 1);
    std::ofstream(path) << R"({"ZEPH_CS_DASHBOARD_URL":"https://from.file/players"})";
    // A refused environment value still hides the file's good address; only after it is unset does
    // the file count.
    EXPECT_EQ(CSToolSettings::Load(path).DashboardUrl, "");
    ::unsetenv(CSToolSettings::DASHBOARD_URL);
    EXPECT_EQ(CSToolSettings::Load(path).DashboardUrl, "https://from.file/players");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kvo::zeph::test
