/*
 * Drives the application's save manager through local saves, settings saves, server syncs and gift
 * checks, and judges it by its own state queries, the files on disk and counts of log lines.
 * Set-up installs a player record; a test then opens or closes the static gates on SaveManager,
 * makes a request and moves time on with step, stepUntil or stepSeconds. Queued saves get a frame
 * in which to start, while forced ones are checked right after the call. The gates must be set
 * before the request they are meant to affect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/error_generic_controller.hpp"
#include "app/local_settings.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/io/file_fault_control.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "player/persistence/save_manager.hpp"
#include "tests/game/player/persistence/persistence_test_fixture.hpp"

namespace kvo::zeph::test {
namespace {

// The two texts differ only in their last word, and that word is how the tests tell a threaded
// save from a synchronous one. Both must match the logged wording exactly, or the counts stay at
// zero.
constexpr const char* THREADED_SAVE = "Saving Local User Data. Is Synchronous? False";
constexpr const char* SYNCHRONOUS_SAVE = "Saving Local User Data. Is Synchronous? True";

class SaveManagerTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        // Kept so that a test can change the record while an earlier save of it is still being
        // written.
        m_Record = InstallRecord();
    }
    SaveManager& Saves() { return *app().m_SaveManager; }
    size_t ThreadedSaves() { return logs().count(THREADED_SAVE); }
    size_t SynchronousSaves() { return logs().count(SYNCHRONOUS_SAVE); }
    // Steps until no player save is pending or in flight.
    void Settle() {
        // Both conditions are needed: a change made during a write is pending while the older save
        // is in flight. A failed assertion here leaves only this helper, so the test body goes on
        // to its own checks.
        ASSERT_TRUE(stepUntil(
            [&] { return !Saves().IsLocalUserSavePending() && !Saves().IsUserSaveInFlight(); }, 30));
    }

    std::shared_ptr<UserData> m_Record;
};

TEST_F(SaveManagerTest, GatesStartClosedWithEveryEngine) {
    EXPECT_TRUE(SaveManager::INITIAL_USERDATA_SET);
    SaveManager::PAUSE_SYNC = true;
    SaveManager::INITIAL_SERVER_PULL = true;
    SaveManager::RESOLVE_IN_PROGRESS = true;
    // Three gates were raised by hand and the fourth is true after set-up, so the four false
    // values below can only come from the restart. Statics would otherwise carry one engine's
    // state into the next.
    restartProcess();
    EXPECT_FALSE(SaveManager::PAUSE_SYNC);
    EXPECT_FALSE(SaveManager::INITIAL_USERDATA_SET);
    EXPECT_FALSE(SaveManager::INITIAL_SERVER_PULL);
    EXPECT_FALSE(SaveManager::RESOLVE_IN_PROGRESS);
}

TEST_F(SaveManagerTest, ChangesEveryFrameKeepOneThreadedSaveInFlightAndEndInExactlyOneMore) {
    Saves().QueueUserLocalSave();
    step();
    ASSERT_TRUE(Saves().IsUserSaveInFlight());
    EXPECT_EQ(ThreadedSaves(), 1u);
    // Several changes during the write wait for it and cost one more save.
    for (int i = 0; i < 3; ++i) {
        m_Record->SetInk(100 + i);
        Saves().QueueUserLocalSaveAndServerSync();
    }
    EXPECT_EQ(ThreadedSaves(), 1u);
    Settle();
    EXPECT_EQ(ThreadedSaves(), 2u);
    // Twenty idle frames show that the merged request was used up; a pending mark left behind
    // would start a third save.
    step(20);
    EXPECT_EQ(ThreadedSaves(), 2u);

    // A change every frame: never a second save in flight, the last state is what lands.
    size_t before = ThreadedSaves();
    for (int i = 0; i < 12; ++i) {
        // Taken afresh each frame, so the check below limits this one frame to a single new save,
        // however many ran before it.
        const size_t started = ThreadedSaves();
        m_Record->SetInk(200 + i);
        Saves().QueueUserLocalSave();
        step();
        EXPECT_LE(ThreadedSaves(), started + 1);
    }
    Settle();
    // Twelve frames start at most one save each, and Settle can add one for the change still
    // waiting: 12 + 1 = 13. Slower writes merge more changes and give a lower count, so only the
    // upper limit is fixed.
    EXPECT_LE(ThreadedSaves() - before, 13u);
    EXPECT_EQ(SynchronousSaves(), 0u);
    auto saved = UserData::DecryptFromLocalPayload(
        Bytes(ReadRaw(FilePathConstants::FILE_PATH_LOCAL_USER_DATA())), false);
    ASSERT_NE(saved, nullptr);
    // The last pass has i = 11, so 200 + 11 = 211. Reading it back from the file shows that the
    // final save took the newest state and not an earlier one.
    EXPECT_EQ(saved->Ink(), 211);
}

TEST_F(SaveManagerTest, ForcedSaveDuringAThreadedSaveRunsItsCallbackThenWritesAgainSynchronously) {
    Saves().QueueUserLocalSave();
    step();
    ASSERT_TRUE(Saves().IsUserSaveInFlight());
    std::vector<std::string> journal;
    // The callback notes how many synchronous saves had been logged when it ran, which is what
    // places it before or after the rewrite.
    Saves().ForceImmediateUserLocalSave(
        [&] { journal.push_back("first:" + std::to_string(SynchronousSaves())); });
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(SynchronousSaves(), 0u);
    // The forced save cannot start beside the threaded one, so the flag stays raised until the
    // rewrite takes it.
    EXPECT_TRUE(Saves().IsLocalSaveSynchronous());
    ASSERT_TRUE(stepUntil([&] { return !journal.empty(); }, 10));
    // It ran when the save already in flight completed, before the synchronous rewrite.
    EXPECT_EQ(journal, std::vector<std::string>{"first:0"});
    Settle();
    EXPECT_EQ(SynchronousSaves(), 1u);
    EXPECT_EQ(ThreadedSaves(), 1u);
    EXPECT_FALSE(Saves().IsLocalSaveSynchronous());
}

TEST_F(SaveManagerTest, ForcedSaveCallbacksAccumulateAndRunOnceAfterTheNextSave) {
    SaveManager::RESOLVE_IN_PROGRESS = true;
    int first = 0, second = 0;
    Saves().ForceImmediateUserLocalSave([&] { ++first; });
    Saves().ForceImmediateUserLocalSave([&] { ++second; });
    // The gate holds the save, and with it both callbacks, over several frames.
    step(5);
    EXPECT_EQ(first + second, 0);
    EXPECT_EQ(SynchronousSaves(), 0u);

    SaveManager::RESOLVE_IN_PROGRESS = false;
    // The held save starts at the next check, still synchronous.
    step();
    EXPECT_EQ(SynchronousSaves(), 1u);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // A null callback adds nothing to run. This second synchronous save leaves both counters at 1,
    // so the earlier callbacks were dropped once they had run.
    Saves().ForceImmediateUserLocalSave(nullptr);
    EXPECT_EQ(SynchronousSaves(), 2u);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(SaveManagerTest, TheSynchronousFlagIsTakenByWhicheverLocalSaveStartsFirst) {
    // The gate holds this player save back, but the synchronous flag is raised at once and is
    // shared with the settings save that follows.
    SaveManager::RESOLVE_IN_PROGRESS = true;
    Saves().ForceImmediateUserLocalSave(nullptr);
    ASSERT_TRUE(Saves().IsLocalSaveSynchronous());
    bool settingsSaved = false;
    app().LocalSettings()->IsHandOpen = false;
    Saves().ForceImmediateSettingLocalSave([&] { settingsSaved = true; });
    // The settings save is not gated: it wrote at once and used the flag.
    EXPECT_TRUE(settingsSaved);
    EXPECT_FALSE(Saves().IsLocalSaveSynchronous());
    auto settings = LocalSettings::DecryptFromLocalPayload(
        Bytes(ReadRaw(FilePathConstants::FILE_PATH_LOCAL_SETTINGS_DATA())));
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->IsHandOpen);

    SaveManager::RESOLVE_IN_PROGRESS = false;
    Settle();
    // With its flag already spent by the settings save, the held player save runs threaded
    // although it was requested as a forced one.
    EXPECT_EQ(ThreadedSaves(), 1u);
    EXPECT_EQ(SynchronousSaves(), 0u);
}

TEST_F(SaveManagerTest, PausedSyncHoldsAForcedSyncUntilTheFirstTenSecondCheckAfterThePause) {
    SaveManager::INITIAL_SERVER_PULL = true;
    SaveManager::PAUSE_SYNC = true;
    int goneOn = 0;
    // A caller waiting for the sync goes on once the record is saved, since no sync can start.
    Saves().ForceImmediateUserLocalSaveAndServerSync([&] { ++goneOn; });
    EXPECT_EQ(SynchronousSaves(), 1u);
    EXPECT_EQ(goneOn, 1);
    EXPECT_FALSE(Saves().IsServerSyncInFlight());
    EXPECT_TRUE(Saves().IsUserServerSyncPending());
    // Asking for the sync directly does not get round the pause either.
    Saves().ForceImmediateServerSync();
    EXPECT_FALSE(Saves().IsServerSyncInFlight());

    // The check at 10 s falls within the pause and leaves the sync pending. The pause ends at 10.5
    // s; 9 s more makes 19.5, just short of the next check, and the last second reaches 20.5, just
    // past it.
    stepSeconds(10.5);
    EXPECT_TRUE(Saves().IsUserServerSyncPending());
    SaveManager::PAUSE_SYNC = false;
    stepSeconds(9.0);
    EXPECT_TRUE(Saves().IsUserServerSyncPending());
    stepSeconds(1.0);
    EXPECT_FALSE(Saves().IsUserServerSyncPending());
    ASSERT_TRUE(stepUntil([&] { return !Saves().IsServerSyncInFlight(); }, 120, "held sync"));
    // The callback was spent when the save ended, so the late sync does not run it a second time.
    EXPECT_EQ(goneOn, 1);
}

// Here the first pull is marked as done and nothing is paused, so the sync can start and the
// callback waits for it instead of running after the save alone.
TEST_F(SaveManagerTest, AForcedSaveAndSyncCallsBackWhenItsSyncCompletes) {
    SaveManager::INITIAL_SERVER_PULL = true;
    int synced = 0;
    // Offline, the sync starts and completes at once; its completion runs the callback.
    Saves().ForceImmediateUserLocalSaveAndServerSync([&] { ++synced; });
    ASSERT_TRUE(stepUntil([&] { return synced == 1; }, 120, "sync callback"));
    // The callback belonged to that sync only.
    Saves().ForceImmediateServerSync();
    ASSERT_TRUE(stepUntil([&] { return !Saves().IsServerSyncInFlight(); }, 120));
    EXPECT_EQ(synced, 1);
}

// The first-pull gate is left closed, as it is after a start. The callback runs within the call,
// while the sync itself stays pending.
TEST_F(SaveManagerTest, ACallerWaitingForASyncGoesOnWithoutAFirstCloudRead) {
    int goneOn = 0;
    Saves().ForceImmediateUserLocalSaveAndServerSync([&] { ++goneOn; });
    EXPECT_EQ(goneOn, 1);
    EXPECT_TRUE(Saves().IsUserServerSyncPending());
}

TEST_F(SaveManagerTest, SyncWaitsForTheFirstCloudReadAndTheResolution) {
    Saves().ForceImmediateServerSync();
    EXPECT_FALSE(Saves().IsServerSyncInFlight());
    SaveManager::INITIAL_SERVER_PULL = true;
    SaveManager::RESOLVE_IN_PROGRESS = true;
    Saves().ForceImmediateServerSync();
    EXPECT_FALSE(Saves().IsServerSyncInFlight());
    // The gift check is stopped by the same resolution gate and is remembered as pending.
    Saves().ForceCheckForServerGifts();
    EXPECT_FALSE(Saves().IsServerGiftCheckInFlight());
    EXPECT_TRUE(Saves().IsUserServerGiftCheckPending());
    SaveManager::RESOLVE_IN_PROGRESS = false;
    // Long enough to pass one ten-second sync check.
    stepSeconds(10.5);
    EXPECT_FALSE(Saves().IsUserServerSyncPending());
    // The held gift check is retried only by its slow check.
    EXPECT_TRUE(Saves().IsUserServerGiftCheckPending());
}

TEST_F(SaveManagerTest, AFailedSaveLeavesTheFatalDialogAndNoSecondSave) {
    const std::string path = FilePathConstants::FILE_PATH_LOCAL_USER_DATA();
    // Set before the request, so that the very first write of the record fails.
    platform::io::FileFaultControl::failWrites(path);
    bool called = false;
    Saves().QueueUserLocalSave();
    ASSERT_TRUE(stepUntil([&] { return app().OpenDialog() != nullptr; }, 10));
    auto dialog = app().OpenDialog();
    EXPECT_EQ(dialog->DataVO()->Header, app().m_LocaleManager->GetCopy("CP_ERROR_SAVE_LOCAL_FATAL_HEADER"));
    EXPECT_EQ(dialog->DataVO()->MessageBody,
              app().m_LocaleManager->GetCopy("CP_ERROR_SAVE_LOCAL_FATAL_MESSAGE"));
    ASSERT_EQ(dialog->DataVO()->Buttons.size(), 1u);
    EXPECT_TRUE(logs().contains("The local user data could not be saved"));

    // Nothing more is written; the forced save's callback never runs; its sync still starts.
    Saves().QueueUserLocalSave();
    SaveManager::INITIAL_SERVER_PULL = true;
    Saves().ForceImmediateUserLocalSaveAndServerSync(nullptr);
    Saves().ForceImmediateUserLocalSave([&] { called = true; });
    step(30);
    EXPECT_EQ(ThreadedSaves(), 1u);
    EXPECT_EQ(SynchronousSaves(), 0u);
    EXPECT_FALSE(called);
    // The failed save stays marked as in flight, which agrees with the counts above: no later save
    // starts behind it.
    EXPECT_TRUE(Saves().IsUserSaveInFlight());
    EXPECT_FALSE(Saves().IsUserServerSyncPending());
    EXPECT_FALSE(platform::io::files().exists(path));

    EXPECT_EQ(app().RestartRequests(), 0);
    // The dialog is open before it takes input, so the press has to wait.
    ASSERT_TRUE(stepUntil([&] { return dialog->IsInteractive(); }, 120, "dialog"));
    dialog->PressButton(0);
    // The press alone requests nothing yet; the restart comes after the dialog has played out.
    EXPECT_EQ(app().RestartRequests(), 0);
    // The reset scene replaces the application in the frame of the restart; the log counts it.
    ASSERT_TRUE(
        stepUntil([&] { return logs().count("[ZEPH] Restarting the app") == 1; }, 60, "restart after play-out"));
    // The fault is set through static calls and not on the application, so it is cleared here
    // before another test writes to the same path.
    platform::io::FileFaultControl::clear();
}

TEST_F(SaveManagerTest, AFailedSettingsSaveShowsTheSameDialog) {
    platform::io::FileFaultControl::failWrites(FilePathConstants::FILE_PATH_LOCAL_SETTINGS_DATA());
    bool called = false;
    Saves().ForceImmediateSettingLocalSave([&] { called = true; });
    EXPECT_FALSE(called);
    // No frame is stepped in between: a forced settings save fails, and opens the dialog, within
    // the call itself.
    ASSERT_NE(app().OpenDialog(), nullptr);
    EXPECT_EQ(app().OpenDialog()->DataVO()->Header,
              app().m_LocaleManager->GetCopy("CP_ERROR_SAVE_LOCAL_FATAL_HEADER"));
    EXPECT_TRUE(Saves().IsSettingSaveInFlight());
    platform::io::FileFaultControl::clear();
}

}  // namespace
}  // namespace kvo::zeph::test
