/*
 * Checks the start-up steps that settle data: the device id list, the network flag, text overrides
 * and server app data. Some steps finish inside Run, so completions is read straight after it;
 * those that finish later are waited for with stepUntil. Results are read back from where they
 * land, such as a file, an application flag, the locale manager, the asset manager or the log.
 * Inputs have to be in place before Run, since that call executes the command.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "app/commands/init_copy_command.hpp"
#include "app/commands/init_network_connectivity_command.hpp"
#include "app/commands/update_device_id_data_command.hpp"
#include "framework/assets/asset_manager.hpp"
#include "platform/io/file_system.hpp"
#include "platform/services/device_controls.hpp"
#include "player/cloud/resolve_server_data_command.hpp"
#include "player/data/device_id_util.hpp"
#include "player/persistence/data_manager.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "tests/game/app/commands/startup_command_fixture.hpp"

namespace kvo::zeph::test {
namespace {

using platform::services::Reachability;

class StartupDataStepsTest : public StartupCommandTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the id is already in the
    // configuration for anything set up there.
    StartupDataStepsTest() { config().device.uniqueId = "DEVICE-7"; }
};

TEST_F(StartupDataStepsTest, DeviceIdStepCompletesWhenTheListIsWritten) {
    Run<UpdateDeviceIDDataCommand>();
    // The list is read and written on worker threads: not within the frame it starts in.
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 600, "device id step"));
    EXPECT_EQ(DeviceIDUtil::LoginID(), "DEVICE-7");
    EXPECT_TRUE(platform::io::files().exists(DeviceIDUtil::GetDataFilePath()));
    // A second completion would arrive in these steps and raise the count to 2.
    step(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(StartupDataStepsTest, NetworkFlagFollowsTheReachabilityAtTheStep) {
    const struct {
        Reachability reachability;
        bool connected;
    } cases[] = {
        {Reachability::NotReachable, false}, {Reachability::Carrier, true}, {Reachability::LAN, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.reachability));
        platform::services::NetworkControl().setReachability(c.reachability);
        // Starts from the opposite value, so a step that does nothing cannot pass: for Carrier the
        // flag is false before the run and must be true after it.
        app().IsConnectedToNetwork = !c.connected;
        const int before = completions;
        Run<InitNetworkConnectivityCommand>();
        EXPECT_EQ(completions, before + 1);
        EXPECT_EQ(app().IsConnectedToNetwork, c.connected);
        EXPECT_EQ(InitNetworkConnectivityCommand::IsConnectedToNetwork(), c.connected);
    }
    // Set once: a later change of reachability leaves the flag alone.
    platform::services::NetworkControl().setReachability(Reachability::NotReachable);
    step(3);
    // True is what the last case, LAN, left behind.
    EXPECT_TRUE(app().IsConnectedToNetwork);
}

TEST_F(StartupDataStepsTest, CopyOverridesReplaceBuiltInTextsWithRealLineBreaks) {
    // This key gets no override, so its text must come through the step unchanged.
    const std::string builtIn = Copy("CP_QUIT_MESSAGE");
    app().AppData()->Copy.emplace();
    auto& copy = *app().AppData()->Copy;
    // In the source "\\n" is two characters, a backslash and an n, and the step has to turn that
    // pair into one line break.
    copy.set("CP_QUIT_HEADER", "First\\nSecond\\n");
    copy.set("CP_NEW_TEXT", "a\\b \\\\n \\");
    copy.set("CP_PLAIN", "no escapes");
    Run<InitCopyCommand>();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Copy("CP_QUIT_HEADER"), "First\nSecond\n");
    // A lone backslash stays; in "\\n" the second backslash and the n make the break.
    EXPECT_EQ(Copy("CP_NEW_TEXT"), "a\\b \\\n \\");
    EXPECT_EQ(Copy("CP_PLAIN"), "no escapes");
    EXPECT_EQ(Copy("CP_QUIT_MESSAGE"), builtIn);
}

TEST_F(StartupDataStepsTest, NoCopyDictionaryLeavesTheBuiltInTexts) {
    const std::string builtIn = Copy("CP_QUIT_HEADER");
    // The dictionary starts out present but empty, so the first run covers the empty case and the
    // second, after reset, the absent one.
    ASSERT_TRUE(app().AppData()->Copy.has_value());
    EXPECT_TRUE(app().AppData()->Copy->empty());
    Run<InitCopyCommand>();
    app().AppData()->Copy.reset();
    Run<InitCopyCommand>();
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Copy("CP_QUIT_HEADER"), builtIn);
}

// Server app-data payloads: empty (always so in this game), one that decodes, one that does not.
struct ServerDataCase {
    // Becomes the suffix of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    bool payloadDecodes;
    // When set, payloadDecodes is not consulted: no payload is built, and neither a file nor the
    // log line is expected.
    bool emptyPayload;
};

class ResolveServerDataTest : public StartupDataStepsTest,
                              public ::testing::WithParamInterface<ServerDataCase> {};

TEST_P(ResolveServerDataTest, RegistersTheAggregateLibrariesOfTheCurrentAppData) {
    const ServerDataCase& c = GetParam();
    const std::shared_ptr<AppData> builtIn = app().AppData();
    auto library = std::make_shared<velmo::LibraryVO>();
    library->Key = "LibraryDeliveredWithAppData";
    // Added to the app data object the application already holds, so the step can find the library
    // whichever payload arrives.
    builtIn->Launch->AggregateLibrariesVO->Libraries.push_back(library);

    std::string payload;
    if (!c.emptyPayload) {
        std::shared_ptr<AppData> server = AppData::GenerateFirstRunData();
        // Tells the server data apart from the built-in data, whose version is 0.
        server->Version = 7;
        payload = c.payloadDecodes ? server->GetEncryptedServerPayload() : std::string("{ not json");
    }
    app().DataManager->SetServerAppDataPayload(payload);
    const std::string localFile = FilePathConstants::FILE_PATH_LOCAL_APP_DATA();

    Run<ResolveServerDataCommand>();
    ASSERT_TRUE(stepUntil([&] { return completions == 1; }, 600, "resolve server data"));
    EXPECT_TRUE(velmo::AssetManager::Instance()->HasLibraryVO("LibraryDeliveredWithAppData"));
    // The application keeps its built-in app data whatever arrives.
    EXPECT_EQ(app().AppData(), builtIn);
    EXPECT_EQ(app().AppData()->Version, 0);

    // Decodes expects the file and no log line, Broken the log line and no file, Empty neither.
    // The check needs the file to be absent before the run.
    const bool written = !c.emptyPayload && c.payloadDecodes;
    ASSERT_EQ(platform::io::files().exists(localFile), written);
    if (written) {
        auto bytes = platform::io::files().readAllBytes(localFile);
        ASSERT_TRUE(bytes.ok());
        // The stored file is read with the local decoder, although the data arrived as a server
        // payload; version 7 proves which data was written.
        auto stored = AppData::DecryptFromLocalPayload(bytes.value());
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->Version, 7);
    }
    EXPECT_EQ(logs().contains("[RESOLVE SERVER DATA] - The server app data does not decode"),
              !c.emptyPayload && !c.payloadDecodes);
}

INSTANTIATE_TEST_SUITE_P(Payloads, ResolveServerDataTest,
                         ::testing::Values(ServerDataCase{"Empty", false, true},
                                           ServerDataCase{"Decodes", true, false},
                                           ServerDataCase{"Broken", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupDataStepsTest, ResolveServerDataWithAnEmptyPayloadCompletesAtOnce) {
    // With the aggregate record gone the step has to cope with null there, and since no frame is
    // stepped it must complete inside Run.
    app().AppData()->Launch->AggregateLibrariesVO.reset();
    Run<ResolveServerDataCommand>();
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace kvo::zeph::test
