/*
 * Exercises the customer-service tool that edits a pasted player record, and the settings that
 * give it its dashboard address. A paste arrives as escaped JSON in quotes; the tool adds the
 * chosen amounts, optionally resets the energy start, inserts a flag and offers the result in the
 * same escaped form. Tests read that output back through UnescapeJson and GetLongValue. Pasting
 * clears the energy choice, so a reset has to come after the paste, and any edit that cannot be
 * made leaves the whole text as pasted.
 */
#include "player/support/cs_tools_controller.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "player/support/cs_tool_settings.hpp"

namespace kvo::zeph::test {
namespace {

using platform::base::DateTime;
using platform::base::DateTimeKind;

// A cloud-save record as the dashboard shows it: quotes escaped, the whole in quotes.
const std::string kRecord =
    R"({"Version":3,"IsServerDataVersionValid":true,"ServerDataVersion":12,"VuzezEdir":250,"Ink":40,)"
    R"("EnergyChargeStart":638000000000000000,"EngineUserId":"abc"})";

// Each test gets a new tool, but the cases of a table share one, so every case must set again the
// inputs that it depends on.
class CSToolsControllerTest : public ::testing::Test {
protected:
    // The clock is fixed at the start of 2026, so which charge times count as past or future does
    // not depend on the day of the run.
    CSToolsControllerTest()
        : tool("https://dashboard.example/players",
               [] { return DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc); }) {}

    std::string Output() { return CSToolsController::UnescapeJson(tool.playerDataOutput.text); }

    CSToolsController tool;
};

TEST_F(CSToolsControllerTest, EscapedFormRoundTrips) {
    // Tabs and line breaks are dropped, inner quotes are escaped and outer quotes added. The way
    // back therefore gives the compact JSON and not the original spacing.
    const std::string escaped = CSToolsController::EscapeJson("{\"a\":\t1,\n\"b\":\"x\"}\r\n");
    EXPECT_EQ(escaped, R"("{\"a\":1,\"b\":\"x\"}")");
    EXPECT_EQ(CSToolsController::UnescapeJson(escaped), R"({"a":1,"b":"x"})");
    // Text too short to hold a pair of outer quotes comes back as it is.
    EXPECT_EQ(CSToolsController::UnescapeJson(""), "");
    EXPECT_EQ(CSToolsController::UnescapeJson("x"), "x");
}

TEST_F(CSToolsControllerTest, Edits) {
    struct Case {
        const char* name;
        std::string ink;
        std::string vuzezEdir;
        bool resetEnergy;
        int64_t expectedInk;
        int64_t expectedVuzezEdir;
        int64_t expectedChargeStart;
    };
    // The inputs are amounts to add, not new values: 40 + 10 = 50 Ink and 250 + 5 = 255 VuzezEdir.
    // Empty, unreadable and negative amounts change nothing.
    const Case cases[] = {
        {"nothing chosen", "", "", false, 40, 250, 638000000000000000},
        {"both added", "10", "5", false, 50, 255, 638000000000000000},
        {"not a number", "abc", "", false, 40, 250, 638000000000000000},
        {"negative", "-50", "-1", false, 40, 250, 638000000000000000},
        {"energy reset", "", "100", true, 40, 350, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The paste comes first because it would undo a reset made before it. Both amounts are
        // then set even when empty, so that none is left from the case before.
        tool.OnPlayerDataInputUpdate(CSToolsController::EscapeJson(kRecord));
        tool.OnInkUpdate(c.ink);
        tool.OnVuzezEdirUpdate(c.vuzezEdir);
        if (c.resetEnergy) tool.ResetEnergyRecharge();
        const std::string out = Output();
        // An amount that cannot be used counts as nothing to add and is not reported as a problem.
        EXPECT_FALSE(tool.HasProblems()) << tool.validationProblems.text;
        EXPECT_EQ(CSToolsController::GetLongValue(CSToolsController::JSON_KEY_INK, out), c.expectedInk);
        EXPECT_EQ(CSToolsController::GetLongValue(CSToolsController::JSON_KEY_VUZEZEDIR, out),
                  c.expectedVuzezEdir);
        EXPECT_EQ(CSToolsController::GetLongValue(CSToolsController::JSON_KEY_ENERGYCHARGESTART, out),
                  c.expectedChargeStart);
        EXPECT_EQ(tool.validationCheckInk.text, "Ink : 40 -> " + std::to_string(c.expectedInk));
        EXPECT_EQ(tool.validationCheckVuzezEdir.text,
                  "VuzezEdir : 250 -> " + std::to_string(c.expectedVuzezEdir));
        // The flag goes right after the comma that follows IsServerDataVersionValid.
        EXPECT_NE(
            out.find(
                R"("IsServerDataVersionValid":true,"ShouldForceUseServerDataViaCustomerService":true,"ServerDataVersion")"),
            std::string::npos);
    }
}

TEST_F(CSToolsControllerTest, PastingResetsTheEnergyChoice) {
    tool.ResetEnergyRecharge();
    // The reset was chosen before this paste, so it must not reach the new record, whose charge
    // start stays as it was.
    tool.OnPlayerDataInputUpdate(CSToolsController::EscapeJson(kRecord));
    EXPECT_FALSE(tool.resetEnergyRecharge);
    EXPECT_EQ(CSToolsController::GetLongValue(CSToolsController::JSON_KEY_ENERGYCHARGESTART, Output()),
              638000000000000000);
}

TEST_F(CSToolsControllerTest, ExistingFlagIsKeptOnce) {
    // The flag is already there with the value false. The output must equal this text, so the tool
    // neither inserts a second flag nor turns the old one to true.
    const std::string flagged =
        R"({"IsServerDataVersionValid":true,"ShouldForceUseServerDataViaCustomerService":false,"Ink":1,})";
    tool.OnPlayerDataInputUpdate(CSToolsController::EscapeJson(flagged));
    EXPECT_EQ(Output(), flagged);
    EXPECT_FALSE(tool.HasProblems());
}

TEST_F(CSToolsControllerTest, EnergyReadout) {
    struct Case {
        const char* name;
        std::string chargeStart;
        std::string text;
        platform::Color color;
    };
    // The values are ticks of 100 nanoseconds counted from the start of year 1, so 0 reads as
    // 0001-01-01 and counts as past. March 2026 lies after the fixed clock and is marked as
    // future. The last value is too large for a signed 64-bit integer as well as for the calendar.
    const Case cases[] = {
        {"reset", "0", "Energy Charge Time:\n0001-01-01T00:00:00.0000000", platform::Color::green},
        {"past", "638000000000000000", "Energy Charge Time:\n2022-09-28T22:13:20.0000000",
         platform::Color::green},
        {"future", "639100000000000000", "Energy Charge Time:\n2026-03-25T01:46:40.0000000 - FUTURE",
         platform::Color::red},
        {"unreadable", "\"soon\"", "Energy Charge Time: ERROR", platform::Color::red},
        {"beyond the calendar", "9999999999999999999", "Energy Charge Time: ERROR", platform::Color::red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The value is spliced in without quotes, which is why the unreadable case brings its own.
        tool.OnPlayerDataInputUpdate(CSToolsController::EscapeJson(
            R"({"IsServerDataVersionValid":true,"EnergyChargeStart":)" + c.chargeStart + ",\"Ink\":1}"));
        EXPECT_EQ(tool.energyRechargeReadout.text, c.text);
        EXPECT_EQ(tool.energyRechargeReadout.color, c.color);
    }
}

TEST_F(CSToolsControllerTest, TextItCannotEditIsLeftUnchangedAndReported) {
    struct Case {
        const char* name;
        std::string pasted;  // exactly as pasted
        std::string ink;
        bool resetEnergy;
        const char* problem;
    };
    // Everything but the Ink key is in place here, so the report can only concern Ink.
    const std::string noInk = CSToolsController::EscapeJson(
        R"({"IsServerDataVersionValid":true,"VuzezEdir":3,"EnergyChargeStart":5,})");
    const std::string noAnchor = CSToolsController::EscapeJson(R"({"Ink":1,"VuzezEdir":3})");
    // The flag goes behind the comma that follows the anchor; with the anchor as the last key
    // there is no such comma.
    const std::string anchorLast =
        CSToolsController::EscapeJson(R"({"Ink":1,"IsServerDataVersionValid":true})");
    const std::string inkNotNumber =
        CSToolsController::EscapeJson(R"({"IsServerDataVersionValid":true,"Ink":"many",})");
    // The energy value is closed by the brace and not by a comma, which is enough to make the
    // reset fail.
    const std::string energyLast =
        CSToolsController::EscapeJson(R"({"IsServerDataVersionValid":true,"EnergyChargeStart":5})");
    // The cases with no amount and no reset still fail, because the flag is inserted into every
    // record whatever else is chosen.
    const Case cases[] = {
        {"Ink key missing", noInk, "10", false, "Cannot add Ink"},
        {"Ink not a number", inkNotNumber, "10", false, "Cannot add Ink"},
        {"energy key without comma", energyLast, "", true, "Cannot reset the energy charge start"},
        {"no anchor for the flag", noAnchor, "", false, "Cannot add the customer-service flag"},
        {"anchor is the last key", anchorLast, "", false, "Cannot add the customer-service flag"},
        {"raw JSON instead of the dashboard form", kRecord, "10", false, "not a record"},
        {"arbitrary text", "hello", "", false, "not a record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tool.OnPlayerDataInputUpdate(c.pasted);
        tool.OnInkUpdate(c.ink);
        if (c.resetEnergy) tool.ResetEnergyRecharge();
        EXPECT_TRUE(tool.HasProblems());
        EXPECT_NE(tool.validationProblems.text.find(c.problem), std::string::npos)
            << tool.validationProblems.text;
        // All or nothing: after one failed edit the output is the pasted text to the last
        // character, without any edits that might have worked.
        EXPECT_EQ(tool.playerDataOutput.text, c.pasted);
        EXPECT_EQ(tool.outputJson, tool.inputJson);
    }
    // A good record afterwards clears the report.
    tool.OnInkUpdate("");
    tool.OnPlayerDataInputUpdate(CSToolsController::EscapeJson(kRecord));
    EXPECT_FALSE(tool.HasProblems());
    EXPECT_EQ(tool.validationProblems.text, "");
}

TEST_F(CSToolsControllerTest, OverflowingAmountLeavesTheRecord) {
    // This Ink value is 7 below the largest signed 64-bit number, 9223372036854775807, so adding
    // 100 would overflow. The tool must report that and keep the record instead of wrapping to a
    // negative value.
    const std::string big =
        CSToolsController::EscapeJson(R"({"IsServerDataVersionValid":true,"Ink":9223372036854775800,})");
    tool.OnPlayerDataInputUpdate(big);
    tool.OnInkUpdate("100");
    EXPECT_TRUE(tool.HasProblems());
    EXPECT_EQ(tool.playerDataOutput.text, big);
}

TEST_F(CSToolsControllerTest, DashboardAddressEncodesTheId) {
    std::string opened;
    tool.OnOpenURL = [&](const std::string& url) { opened = url; };
    struct Case {
        std::string id;
        std::string address;
    };
    // An empty id gives the base address without a trailing slash. A slash inside an id becomes
    // %2F, so the id remains a single path segment; dots are left as they are.
    const Case cases[] = {
        {"", "https://dashboard.example/players"},
        {"Ab12cd34", "https://dashboard.example/players/Ab12cd34"},
        {"a/b?c=d&e f#", "https://dashboard.example/players/a%2Fb%3Fc%3Dd%26e%20f%23"},
        {"../admin", "https://dashboard.example/players/..%2Fadmin"},
    };
    for (const Case& c : cases) {
        tool.OnUserIDInputUpdate(c.id);
        EXPECT_EQ(tool.OpenDashboard(), c.address);
        EXPECT_EQ(opened, c.address);
    }
}

TEST(CSToolSettingsTest, EnvironmentWinsOverTheFile) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("zeph_cs_settings_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "settings.json").string();
    ::unsetenv(CSToolSettings::DASHBOARD_URL);

    // The file does not exist yet: a missing file gives an empty address and not an error.
    EXPECT_EQ(CSToolSettings::Load(path).DashboardUrl, "");
    std::ofstream(path) << R"({"ZEPH_CS_DASHBOARD_URL":"https://from.file/players"})";
    EXPECT_EQ(CSToolSettings::Load(path).DashboardUrl, "https://from.file/players");
    ::setenv(CSToolSettings::DASHBOARD_URL, "https://from.env/players", 1);
    EXPECT_EQ(CSToolSettings::Load(path).DashboardUrl, "https://from.env/players");
    ::unsetenv(CSToolSettings::DASHBOARD_URL);

    // Opening the stream again truncates the file, so this replaces the earlier content. The value
    // is a number where a string is expected, which yields a warning and an empty address.
    std::ofstream(path) << R"({"ZEPH_CS_DASHBOARD_URL":7})";
    std::string warning;
    EXPECT_EQ(CSToolSettings::Load(path, &warning).DashboardUrl, "");
    EXPECT_NE(warning.find("malformed"), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kvo::zeph::test
