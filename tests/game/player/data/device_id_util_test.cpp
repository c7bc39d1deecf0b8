/*
 * Checks the list of device ids kept in a file: how an update loads it, falls back on the device
 * stamped in the local save, adds the current device and writes the list back. The first entry of
 * the list becomes the login id, which is how a player keeps an older id on a new device. Tests
 * prepare the files first and then run the update, which reports through a callback and so needs
 * frames to finish. They then compare the list in memory, the login id and the exact text of the
 * file.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/environment_type.hpp"
#include "platform/io/file_system.hpp"
#include "platform/io/paths.hpp"
#include "player/data/device_id_util.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {
namespace {

class DeviceIDUtilTest : public ZephAppTest {
protected:
    // Set in the constructor because GoogleTest runs it before SetUp, so the id is in place before
    // the app is set up.
    DeviceIDUtilTest() { config().device.uniqueId = "Y"; }

    std::string FilePath() const { return platform::io::paths().persistentData() + "/deviceids"; }

    void WriteFile(const std::string& path, const std::string& text) {
        ASSERT_TRUE(platform::io::files().writeAllText(path, text));
    }
    std::string ReadFile() const {
        auto text = platform::io::files().readAllText(FilePath());
        // Marks a read that failed, which keeps it apart from a file that exists but is empty.
        return text ? text.value() : std::string("<missing>");
    }
    // A local player save stamped by the given device.
    void WriteLocalSave(const std::string& stampedDeviceID) {
        // Encodes a real record through its own payload method, so the update meets the same form
        // of bytes as a local save of the game.
        UserData record;
        record.LastSyncedDeviceID = stampedDeviceID;
        const std::vector<uint8_t> bytes = record.GetEncryptedLocalPayload();
        ASSERT_TRUE(
            platform::io::files().writeAllBytes(FilePathConstants::FILE_PATH_LOCAL_USER_DATA(), bytes));
    }

    void Update() {
        bool done = false;
        DeviceIDUtil::UpdateData([&] { done = true; });
        // Steps frames until the callback has run, so that tests can check the results right after
        // this returns.
        ASSERT_TRUE(stepUntil([&] { return done; }, 600, "device id update"));
    }

    const std::vector<std::string>& Ids() const { return DeviceIDUtil::Data().DeviceIDs; }
};

TEST_F(DeviceIDUtilTest, FirstStartListsTheDeviceAlone) {
    ASSERT_FALSE(platform::io::files().exists(FilePath()));
    // No login id exists until an update has run, so the "Y" below must come from it.
    EXPECT_FALSE(DeviceIDUtil::LoginID().has_value());
    Update();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Y"}));
    EXPECT_EQ(DeviceIDUtil::LoginID(), "Y");
    EXPECT_EQ(ReadFile(), R"({"DeviceIDs":["Y"]})");
    EXPECT_EQ(logs().count("[DeviceIDUtil] New device ID (1 total): Y"), 1u);
}

TEST_F(DeviceIDUtilTest, ReinstallSeedsTheListFromTheLocalSave) {
    WriteLocalSave("X");
    Update();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"X", "Y"}));
    // The list file is missing but the save survives, so its device comes first and the current
    // one second. The login id is therefore X, not the id of the device itself.
    EXPECT_EQ(DeviceIDUtil::LoginID(), "X");
    EXPECT_EQ(ReadFile(), R"({"DeviceIDs":["X","Y"]})");
}

TEST_F(DeviceIDUtilTest, ExistingListIsKeptAndTheLocalSaveIgnored) {
    WriteFile(FilePath(), R"({"DeviceIDs":["X","Y"]})");
    // W must appear nowhere afterwards: the save is a source only when the list itself yields no
    // ids.
    WriteLocalSave("W");
    Update();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(DeviceIDUtil::LoginID(), "X");
}

class DeviceIDUtilNewDeviceTest : public DeviceIDUtilTest {
protected:
    // Runs after the base constructor and replaces its "Y" with "Z", still before SetUp.
    DeviceIDUtilNewDeviceTest() { config().device.uniqueId = "Z"; }
};

TEST_F(DeviceIDUtilNewDeviceTest, LaterStartAppendsANewDevice) {
    WriteFile(FilePath(), R"({"DeviceIDs":["X","Y"]})");
    Update();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"X", "Y", "Z"}));
    // Appending at the end keeps the first entry, and with it the login id, unchanged. The total
    // of 3 in the log already counts the new device.
    EXPECT_EQ(DeviceIDUtil::LoginID(), "X");
    EXPECT_EQ(logs().count("[DeviceIDUtil] New device ID (3 total): Z"), 1u);
    EXPECT_EQ(ReadFile(), R"({"DeviceIDs":["X","Y","Z"]})");
}

TEST_F(DeviceIDUtilTest, KnownDeviceLogsNothingAndRewritesTheFile) {
    // Written with spaces, so that the rewrite shows in the compact form.
    WriteFile(FilePath(), R"({ "DeviceIDs" : [ "X", "Y" ] })");
    Update();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(logs().count("New device ID"), 0u);
    EXPECT_EQ(ReadFile(), R"({"DeviceIDs":["X","Y"]})");
}

TEST_F(DeviceIDUtilTest, DamagedFilesDoNotStopTheUpdate) {
    struct Case {
        const char* name;
        std::string file;
        std::string localSave;  // stamped device of a local save; "-" for an undecodable save
        std::vector<std::string> expectIds;
    };
    // Expected lists follow from three steps: read the list, seed it from the save if nothing
    // usable came out, then add Y. In the case with empty and repeated entries, the empty one is
    // dropped and the two X become one, which gives X, Y. Numbers in place of strings yield no
    // ids, which leaves Y alone.
    const Case cases[] = {
        {"not json", "garbage{", "", {"Y"}},
        {"not json, local save", "garbage{", "X", {"X", "Y"}},
        {"wrong type", R"({"DeviceIDs":[1,2]})", "", {"Y"}},
        {"empty file", "", "X", {"X", "Y"}},
        {"empty and repeated entries", R"({"DeviceIDs":["","X","X"]})", "", {"X", "Y"}},
        {"undecodable local save", "garbage{", "-", {"Y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the login id, the save and its backup are cleared first.
        // Otherwise the save stamped X in the second case could seed the third, which expects Y
        // alone.
        DeviceIDUtil::SetLoginID(std::nullopt);
        (void)platform::io::files().deleteFile(FilePathConstants::FILE_PATH_LOCAL_USER_DATA());
        (void)platform::io::files().deleteFile(FilePathConstants::FILE_PATH_LOCAL_USER_DATA() +
                                               FilePathConstants::BACKUP_FILE_SUFFIX);
        WriteFile(FilePath(), c.file);
        if (c.localSave == "-")
            WriteFile(FilePathConstants::FILE_PATH_LOCAL_USER_DATA(), "\x01not a record");
        else if (!c.localSave.empty())
            WriteLocalSave(c.localSave);
        Update();
        EXPECT_EQ(Ids(), c.expectIds);
        EXPECT_EQ(DeviceIDUtil::LoginID(), c.expectIds.front());
        // The file is whole again.
        std::string expected = R"({"DeviceIDs":[)";
        // Puts a comma before each entry but the first, so X and Y give "X","Y" without spaces,
        // the compact form the update writes.
        for (size_t i = 0; i < c.expectIds.size(); ++i)
            expected += (i ? ",\"" : "\"") + c.expectIds[i] + "\"";
        EXPECT_EQ(ReadFile(), expected + "]}");
    }
}

TEST(DeviceIDUtilPath, EnvironmentFolders) {
    EXPECT_EQ(DeviceIDUtil::GetEnvironmentPath(EnvironmentType::DEV), "DEV/");
    EXPECT_EQ(DeviceIDUtil::GetEnvironmentPath(EnvironmentType::QA), "QA/");
    EXPECT_EQ(DeviceIDUtil::GetEnvironmentPath(EnvironmentType::PROD), "");
    // Without an argument the result equals that of PROD: no folder.
    EXPECT_EQ(DeviceIDUtil::GetEnvironmentPath(), "");
    try {
        // The cast makes a value outside the three environments tested above. It must throw and
        // name the number, not fall back to a folder.
        DeviceIDUtil::GetEnvironmentPath(static_cast<EnvironmentType>(7));
        // Reached only if the call returns normally; without it a missing throw would pass
        // unnoticed.
        FAIL() << "expected a throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Failed to get path for environment 7");
    }
}

}  // namespace
}  // namespace kvo::zeph::test
