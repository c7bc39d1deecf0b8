// What a start removes of the temporary files that an interrupted save left in the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/io/paths.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {
namespace {

// One file left behind by an earlier run: the suffix for the test's name, its path relative to the
// persistent data folder, and whether the next start should delete it.
struct LeftoverFile {
    const char* name;
    const char* path;
    bool removed;
};

class TemporaryFileSweeperTest : public ZephAppTest, public ::testing::WithParamInterface<LeftoverFile> {};

TEST_P(TemporaryFileSweeperTest, TheNextStartRemovesOnlyTheGamesOwnTemporaries) {
    const LeftoverFile& c = GetParam();
    const std::filesystem::path file = std::filesystem::path(platform::io::paths().persistentData()) / c.path;
    // Some cases lie in a subfolder, such as QA or cloud, which may not exist yet.
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before the restart.
    std::ofstream(file) << "half a save";
    // Any removal line found later must then come from the restart.
    logs().clear();

    restartProcess();
    ASSERT_TRUE(stepUntil([] { return ZEPHApplication::Instance() != nullptr; }, 600, "application Init"));

    EXPECT_EQ(!std::filesystem::exists(file), c.removed);
    // Checked in both directions: a file that is kept must not be reported as removed.
    EXPECT_EQ(logs().contains("[ZEPH] - Removed the stale temporary file " + file.string()), c.removed);
}

// The accepted names have a known base, a number where one is used, and .tmp at the very end. The
// refused ones each break one part: an extra X in front, "bak" for the number, or ".old" after
// .tmp.
INSTANTIATE_TEST_SUITE_P(
    Leftovers, TemporaryFileSweeperTest,
    ::testing::Values(LeftoverFile{"PlayerSaveWrite", "PROD_lu3.dat.3.tmp", true},
                      LeftoverFile{"SettingsWrite", "PROD_ls.dat.17.tmp", true},
                      LeftoverFile{"OtherEnvironmentSave", "DEV_lu3.dat.1.tmp", true},
                      LeftoverFile{"AnalyticsQueueWrite", "analytics_queue.jsonl.tmp", true},
                      LeftoverFile{"DeviceIdsWrite", "deviceids.2.tmp", true},
                      LeftoverFile{"DeviceIdsInEnvironmentFolder", "QA/deviceids.5.tmp", true},
                      LeftoverFile{"TheSaveItself", "PROD_lu3.dat", false},
                      LeftoverFile{"ForeignTemporary", "notes.tmp", false},
                      LeftoverFile{"ForeignNameEndingLikeOurs", "XPROD_lu3.dat.1.tmp", false},
                      LeftoverFile{"NotANumber", "PROD_lu3.dat.bak.tmp", false},
                      LeftoverFile{"NotATemporary", "PROD_lu3.dat.1.tmp.old", false},
                      LeftoverFile{"PlatformSession", "cloud/session.json.1.tmp", false}),
    [](const ::testing::TestParamInfo<LeftoverFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvo::zeph::test
