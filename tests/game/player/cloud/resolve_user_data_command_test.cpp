// The resolution as the start-up runs it: which copy is installed, what follows it, the
// sync-conflict prompt, one resolution at a time, and local files that do not decode.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "player/data/account_util.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "tests/game/player/cloud/resolve_fixture.hpp"
#include "ui/menu/prompt_sync_conflict_controller.hpp"

namespace kvo::zeph::test {
namespace {

// Slurps the file as it stands on disk. A file that cannot be opened yields an empty string,
// because the iterator of an unopened stream already equals the end iterator, so an empty result
// also serves as proof that nothing has been written yet.
std::string ReadLocalFile() {
    std::ifstream in(FilePathConstants::FILE_PATH_LOCAL_USER_DATA(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Adds to the base fixture a pair of copies that the rules cannot settle alone, so that a run on
// them stops at the prompt.
class ResolveUserDataCommandTest : public ResolveTest {
protected:
    // Both copies of the signed-in player; the cloud copy synced from another device since.
    void StoreConflict() {
        // Both copies carry the same player id, so ownership does not decide between them. They
        // differ in each value the prompt shows (111 and 222, 40 and 80, 1 and 2, the save dates),
        // so an assertion on any of these also tells which copy it came from.
        CopyJson local{m_PlayerId};
        local.VuzezEdir = 111;
        local.Ink = 40;
        local.Prestige = 1;
        CopyJson server{m_PlayerId};
        server.ServerDataVersion = 9;
        server.VuzezEdir = 222;
        server.Ink = 80;
        server.Prestige = 2;
        server.LastSyncedDeviceID = OTHER_DEVICE;
        server.LastSaveDate = "2025-03-02T08:00:00.0000000Z";
        server.TotalProgressionHash = 1500;
        StoreLocal(Bytes(local.Text()));
        StoreServer(server.Text(), 9);
    }
};

// The two copies differ only in VuzezEdir, which leaves 111 or 222 as the mark of the installed
// one. Keeping the device copy queues a sync but no local save, since the device already holds
// what was installed.
TEST_F(ResolveUserDataCommandTest, LocalCopyInSyncIsInstalledAndASyncQueued) {
    SignIn();
    CopyJson local{m_PlayerId};
    local.VuzezEdir = 111;
    CopyJson server{m_PlayerId};
    server.VuzezEdir = 222;
    StoreLocal(Bytes(local.Text()));
    StoreServer(server.Text(), 7);
    FreshSaveManager();

    auto command = Run();

    EXPECT_TRUE(Completed(*command));
    ASSERT_NE(Installed(), nullptr);
    EXPECT_EQ(Installed()->VuzezEdir(), 111);
    EXPECT_EQ(Installed()->EngineUserId(), m_PlayerId);
    EXPECT_TRUE(Saves().IsUserServerSyncPending());
    EXPECT_FALSE(Saves().IsLocalUserSavePending());
    EXPECT_FALSE(SaveManager::RESOLVE_IN_PROGRESS);
    EXPECT_TRUE(SaveManager::INITIAL_USERDATA_SET);
    EXPECT_EQ(PromptSyncConflictController::Current(), nullptr);
}

// The payload says version 4 while the version stored beside it is 5. Expecting 5 on the installed
// record shows that the stored number overrides the one inside the payload.
TEST_F(ResolveUserDataCommandTest, CloudCopyOnFirstStartIsInstalledWithStoredVersionAndSavedLocally) {
    SignIn();
    CopyJson server{m_PlayerId};
    server.VuzezEdir = 222;
    server.ServerDataVersion = 4;
    StoreServer(server.Text(), 5);
    FreshSaveManager();

    auto command = Run();

    EXPECT_TRUE(Completed(*command));
    ASSERT_NE(Installed(), nullptr);
    EXPECT_EQ(Installed()->VuzezEdir(), 222);
    EXPECT_EQ(Installed()->ServerDataVersion(), 5u);
    EXPECT_TRUE(Saves().IsLocalUserSavePending());
    EXPECT_FALSE(Saves().IsUserServerSyncPending());
    // Installing only marks the local save as pending, so frames must run before the file holds
    // the cloud copy. Choosing the cloud copy on the prompt is stricter: there the file is read
    // without any step in between.
    ASSERT_TRUE(stepUntil([] { return ReadLocalFile().find("\"VuzezEdir\":222") != std::string::npos; }, 30,
                          "the cloud copy written to the device"));
}

// The device copy has the far higher progression hash, 5000 against 10, yet the flag in the cloud
// copy settles the matter: the cloud copy is installed and no prompt opens.
TEST_F(ResolveUserDataCommandTest, CustomerServiceFlagInstallsCloudCopyWithoutPrompt) {
    SignIn();
    CopyJson local{m_PlayerId};
    local.VuzezEdir = 111;
    local.TotalProgressionHash = 5000;
    CopyJson server{m_PlayerId};
    server.VuzezEdir = 222;
    server.ServerDataVersion = 8;
    server.TotalProgressionHash = 10;
    server.ShouldForceUseServerDataViaCustomerService = true;
    StoreLocal(Bytes(local.Text()));
    StoreServer(server.Text(), 8);

    auto command = Run();

    EXPECT_TRUE(Completed(*command));
    EXPECT_EQ(PromptSyncConflictController::Current(), nullptr);
    ASSERT_NE(Installed(), nullptr);
    EXPECT_EQ(Installed()->VuzezEdir(), 222);
    EXPECT_EQ(Installed()->ServerDataVersion(), 8u);
}

// With neither copy present, a signed-in player still gets a record, with default values and the
// player's id already set on it.
TEST_F(ResolveUserDataCommandTest, NoDataSignedInInstallsFreshRecordOfThePlayer) {
    SignIn();
    auto command = Run();
    EXPECT_TRUE(Completed(*command));
    ASSERT_NE(Installed(), nullptr);
    EXPECT_EQ(Installed()->EngineUserId(), m_PlayerId);
    EXPECT_EQ(Installed()->VuzezEdir(), 0);

    // A later resolution with still no data keeps the record already installed.
    auto first = Installed();
    Run();
    // Compares the pointers, not the contents: a new record with equal values would fail here,
    // because holders of the first one would be left with a stale object.
    EXPECT_EQ(Installed(), first);
}

TEST_F(ResolveUserDataCommandTest, LinkedAccountIsMarkedUpgradedWhenTheAnswerArrives) {
    SignIn("account-token-1");
    Data().SetLoggedInEmail("someone@example.com");
    CopyJson local{m_PlayerId};
    StoreLocal(Bytes(local.Text()));

    Run();
    ASSERT_NE(Installed(), nullptr);
    EXPECT_FALSE(Installed()->IsUpgradedAccount());  // the command does not wait for the answer
    // The upgrade check answers in a later frame and changes the record already installed, so the
    // flag flips only after stepping, within 30 frames at most.
    ASSERT_TRUE(stepUntil([&] { return Installed()->IsUpgradedAccount(); }, 30, "upgrade check answered"));
    EXPECT_EQ(Installed()->HiddenEmail(), AccountUtil::HideEmail("someone@example.com"));
    EXPECT_EQ(Installed()->EngineUserId(), m_PlayerId);
}

TEST_F(ResolveUserDataCommandTest, AnonymousPlayerStaysNotUpgraded) {
    SignIn();
    CopyJson local{m_PlayerId};
    StoreLocal(Bytes(local.Text()));
    Run();
    // Gives an upgrade check time to answer. Without these frames the assertion below would hold
    // even for a player who is marked as upgraded a moment later.
    step(10);
    ASSERT_NE(Installed(), nullptr);
    EXPECT_FALSE(Installed()->IsUpgradedAccount());
}

// --- The sync-conflict prompt ------------------------------------------------------------------

TEST_F(ResolveUserDataCommandTest, PromptShowsBothCopiesAndHoldsSavesUntilConfirmed) {
    SignIn();
    StoreConflict();

    auto command = Run();

    // The run returns with the command still waiting: no user data is installed, and the static
    // flag stays raised until a choice is confirmed.
    EXPECT_FALSE(Completed(*command));
    EXPECT_FALSE(app().UserDataIsInitialized());
    EXPECT_TRUE(SaveManager::RESOLVE_IN_PROGRESS);
    auto prompt = WaitForPrompt();
    ASSERT_NE(prompt, nullptr);
    // The command and the static accessor must hand out the same controller, since tests reach it
    // by either way.
    EXPECT_EQ(prompt, command->SyncConflictPrompt());
    EXPECT_EQ(prompt->LocalCopy().Ink, 40);
    EXPECT_EQ(prompt->LocalCopy().VuzezEdir, 111);
    EXPECT_EQ(prompt->LocalCopy().Prestige, 1);
    EXPECT_EQ(prompt->LocalCopy().LastSaveDate, "2025-03-01T09:30:00.0000000Z");
    EXPECT_EQ(prompt->ServerCopy().Ink, 80);
    EXPECT_EQ(prompt->ServerCopy().VuzezEdir, 222);
    EXPECT_EQ(prompt->ServerCopy().Prestige, 2);
    EXPECT_EQ(prompt->ServerCopy().LastSaveDate, "2025-03-02T08:00:00.0000000Z");

    // Nothing is decided before a choice is confirmed, however long the player waits.
    EXPECT_FALSE(prompt->ResolveSyncConflict());
    // Frames alone must not complete the command, and the device file must still be empty
    // afterwards, so neither copy has been written while the question is open.
    step(60);
    EXPECT_FALSE(Completed(*command));
    EXPECT_TRUE(ReadLocalFile().empty());
}

TEST_F(ResolveUserDataCommandTest, ChoosingTheCloudCopyRewritesTheDeviceFileAtOnce) {
    SignIn();
    StoreConflict();
    auto command = Run();
    auto prompt = WaitForPrompt();
    ASSERT_NE(prompt, nullptr);

    // The last pick counts.
    ASSERT_TRUE(ui().click(SYNC_CONFLICT_PANEL + "SyncChoose/DevicePanel/ButtonDevice").ok());
    // The device button was clicked just before, so this also proves that a pick can be changed
    // until it is confirmed: 222 is installed, not 111.
    ChooseOnPrompt(false);

    EXPECT_TRUE(Completed(*command));
    EXPECT_EQ(command->SyncConflictPrompt(), nullptr);
    EXPECT_FALSE(SaveManager::RESOLVE_IN_PROGRESS);
    ASSERT_NE(Installed(), nullptr);
    EXPECT_EQ(Installed()->VuzezEdir(), 222);
    EXPECT_EQ(Installed()->ServerDataVersion(), 9u);
    // No frame is stepped between the choice and this read, so the write has to happen within the
    // confirmation itself and not through the queued local save.
    EXPECT_NE(ReadLocalFile().find("\"VuzezEdir\":222"), std::string::npos);
    // The command is complete and has let go of the prompt already, but the prompt needs more
    // frames to close. Hence the wait before the static accessor is expected to be null.
    EXPECT_TRUE(stepUntil([&] { return prompt->IsDisposed(); }, 120, "prompt closed"));
    EXPECT_EQ(PromptSyncConflictController::Current(), nullptr);
}

TEST_F(ResolveUserDataCommandTest, ChoosingTheDeviceCopyInstallsItAndAsksForASyncAtOnce) {
    SignIn();
    StoreConflict();
    auto command = Run();
    // Called after the run, while the resolution already waits for the player. The pending sync
    // asserted at the end is therefore one that the confirmed choice asked for.
    FreshSaveManager();
    ASSERT_NE(WaitForPrompt(), nullptr);

    ChooseOnPrompt(true);

    EXPECT_TRUE(Completed(*command));
    EXPECT_FALSE(SaveManager::RESOLVE_IN_PROGRESS);
    ASSERT_NE(Installed(), nullptr);
    EXPECT_EQ(Installed()->VuzezEdir(), 111);
    EXPECT_EQ(Installed()->EngineUserId(), m_PlayerId);
    // The cloud has not been read in this process, so the forced sync waits behind its gate.
    EXPECT_TRUE(Saves().IsUserServerSyncPending());
}

// --- One resolution at a time ------------------------------------------------------------------

TEST_F(ResolveUserDataCommandTest, SecondResolutionWhilePromptIsOpenCompletesWithoutTouchingAnything) {
    SignIn();
    StoreConflict();
    auto first = Run();
    auto prompt = WaitForPrompt();
    ASSERT_NE(prompt, nullptr);

    // The first command still waits on its prompt, so this one gives way: it completes without a
    // decision, installs nothing and leaves both the flag and the open prompt to the first.
    auto second = Run();

    EXPECT_TRUE(Completed(*second));
    EXPECT_TRUE(second->YieldedToRunningResolution());
    EXPECT_FALSE(second->Decision().has_value());
    EXPECT_FALSE(app().UserDataIsInitialized());
    EXPECT_TRUE(SaveManager::RESOLVE_IN_PROGRESS);
    EXPECT_EQ(PromptSyncConflictController::Current(), prompt);

    // The first resolution must still be able to finish normally after the second has come and
    // gone.
    ChooseOnPrompt(false);
    EXPECT_TRUE(Completed(*first));
    EXPECT_FALSE(SaveManager::RESOLVE_IN_PROGRESS);

    // Once the first is done, the next resolution runs in full again.
    auto third = Run();
    EXPECT_FALSE(third->YieldedToRunningResolution());
    EXPECT_TRUE(third->Decision().has_value());
}

TEST_F(ResolveUserDataCommandTest, DisposingAWaitingResolutionClosesThePromptAndFreesTheGate) {
    SignIn();
    StoreConflict();
    auto command = Run();
    auto prompt = WaitForPrompt();
    ASSERT_NE(prompt, nullptr);

    // Ends the command without any choice. Disposal has to close the prompt and lower the static
    // flag, or later resolutions would keep yielding to one that no longer exists.
    command->Dispose();

    EXPECT_TRUE(stepUntil([&] { return prompt->IsDisposed(); }, 120, "prompt closed"));
    EXPECT_EQ(PromptSyncConflictController::Current(), nullptr);
    EXPECT_FALSE(SaveManager::RESOLVE_IN_PROGRESS);
    EXPECT_FALSE(Run()->YieldedToRunningResolution());
}

// --- Local files that do not decode ------------------------------------------------------------

struct BadLocalFile {
    const char* Name;
    // Tells a null byte array from a file that is present but has no bytes. When it is set, Text
    // is ignored.
    bool IsNull;
    const char* Text;
};

class ResolveBadLocalFileTest : public ResolveTest, public ::testing::WithParamInterface<BadLocalFile> {
protected:
    // Turns the case into the stored local data, either null or the bytes of the text. Each test
    // calls it before its run.
    void StoreBadLocal() { StoreLocal(GetParam().IsNull ? nullptr : Bytes(GetParam().Text)); }
};

TEST_P(ResolveBadLocalFileTest, OfflineStartsWithDefaults) {
    StoreBadLocal();
    auto command = Run();
    EXPECT_TRUE(Completed(*command));
    // Undecodable bytes count as no local data at all, so the resolution goes on as on a first
    // start. Offline there is no player either, hence the record without an engine user id.
    EXPECT_FALSE(command->HasLocalData());
    ASSERT_NE(Installed(), nullptr);
    EXPECT_EQ(Installed()->VuzezEdir(), 0);
    EXPECT_EQ(Installed()->Ink(), 0);
    EXPECT_EQ(Installed()->Version, UserData::VERSION_002);
    EXPECT_FALSE(Installed()->EngineUserId().has_value());
    EXPECT_FALSE(SaveManager::RESOLVE_IN_PROGRESS);
}

TEST_P(ResolveBadLocalFileTest, SignedInStartsWithTheCloudCopy) {
    SignIn();
    StoreBadLocal();
    CopyJson server{m_PlayerId};
    server.VuzezEdir = 222;
    StoreServer(server.Text(), 7);

    auto command = Run();

    EXPECT_TRUE(Completed(*command));
    // A local file that does not decode is no rival to the cloud copy, so the player has nothing
    // to choose and the cloud copy is installed directly.
    EXPECT_EQ(PromptSyncConflictController::Current(), nullptr);
    ASSERT_NE(Installed(), nullptr);
    EXPECT_EQ(Installed()->VuzezEdir(), 222);
    EXPECT_FALSE(SaveManager::RESOLVE_IN_PROGRESS);
}

TEST_P(ResolveBadLocalFileTest, SignedInWithoutCloudCopyStartsWithDefaults) {
    SignIn();
    StoreBadLocal();
    auto command = Run();
    EXPECT_TRUE(Completed(*command));
    ASSERT_NE(Installed(), nullptr);
    EXPECT_EQ(Installed()->VuzezEdir(), 0);
    EXPECT_EQ(Installed()->EngineUserId(), m_PlayerId);
}

// Runs the three tests above for each of the five files. "Truncated" breaks off after a readable
// VuzezEdir of 5, yet the tests expect 0 or the cloud's 222, so nothing is salvaged from broken
// JSON. "Array" is valid JSON but not an object.
INSTANTIATE_TEST_SUITE_P(Files, ResolveBadLocalFileTest,
                         ::testing::Values(BadLocalFile{"Missing", true, ""},
                                           BadLocalFile{"Empty", false, ""},
                                           BadLocalFile{"NotJson", false, "\x01\x02garbage{"},
                                           BadLocalFile{"Truncated", false, "{\"Version\":2,\"VuzezEdir\":5"},
                                           BadLocalFile{"Array", false, "[1,2,3]"}),
                         [](const ::testing::TestParamInfo<BadLocalFile>& info) {
                             // Becomes the suffix of the test name, so it must be unique within
                             // the suite and hold only letters, digits and underscores.
                             return std::string(info.param.Name);
                         });

// One member of the wrong type costs that member: the rest of the local file is the player's.
class ResolveWrongTypedLocalFileTest : public ResolveTest,
                                       public ::testing::WithParamInterface<BadLocalFile> {};

TEST_P(ResolveWrongTypedLocalFileTest, OfflineKeepsTheRestOfTheLocalFile) {
    // Uses only the text; IsNull is false in both cases of this suite.
    StoreLocal(Bytes(GetParam().Text));
    auto command = Run();
    EXPECT_TRUE(Completed(*command));
    EXPECT_TRUE(command->HasLocalData());
    ASSERT_NE(Installed(), nullptr);
    // The 9 survives beside the damaged member. Ink is 0 in both cases for different reasons: in
    // the first its value "lots" is dropped for the default, in the second it is absent from the
    // file.
    EXPECT_EQ(Installed()->VuzezEdir(), 9);
    EXPECT_EQ(Installed()->Ink(), 0);
    EXPECT_FALSE(SaveManager::RESOLVE_IN_PROGRESS);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ResolveWrongTypedLocalFileTest,
    ::testing::Values(BadLocalFile{"ShallowFieldWrongType", false,
                                   "{\"Version\":2,\"VuzezEdir\":9,\"Ink\":\"lots\"}"},
                      BadLocalFile{"OtherFieldWrongType", false,
                                   "{\"Version\":2,\"VuzezEdir\":9,\"EnergyAmount\":\"six\"}"}),
    [](const ::testing::TestParamInfo<BadLocalFile>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kvo::zeph::test
