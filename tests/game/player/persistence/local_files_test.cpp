/*
 * Checks how the player save and the settings are written to local files and read back, including
 * missing, damaged, blocked and half-written files. The tests put raw text on disk or save through
 * the commands, run a load command to completion, and then look at the DataManager payloads, the
 * installed LocalSettings, the logs and the files themselves. The two kinds recover differently:
 * an unreadable player save falls back to its backup or counts as absent, while unreadable
 * settings take the defaults and are written again. Because a good read is what keeps the backup,
 * tests that rely on it save and load once before they do any damage.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "app/local_settings.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/audio/audio_manager.hpp"
#include "platform/io/file_fault_control.hpp"
#include "player/data/device_id_util.hpp"
#include "player/persistence/data_manager.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "player/persistence/load_local_data_command.hpp"
#include "player/persistence/load_local_settings_command.hpp"
#include "player/persistence/load_local_user_data_command.hpp"
#include "player/persistence/save_local_settings_command.hpp"
#include "player/persistence/save_local_user_data_command.hpp"
#include "player/persistence/save_manager.hpp"
#include "tests/game/player/persistence/persistence_test_fixture.hpp"

namespace kvo::zeph::test {
namespace {

// The two file paths are asked for on every call and not stored, because they follow the
// persistent folder, which changes when the engine restarts.
class LocalFilesTest : public PersistenceTest {
protected:
    std::string UserFile() { return FilePathConstants::FILE_PATH_LOCAL_USER_DATA(); }
    std::string SettingsFile() { return FilePathConstants::FILE_PATH_LOCAL_SETTINGS_DATA(); }

    // Runs a user save and reports whether it wrote.
    bool SaveUser(bool synchronous) {
        bool ok = false;
        // WasSuccessful is copied out inside the completion callback, since the command disposes
        // itself afterwards.
        Run<SaveLocalUserDataCommand>(std::make_shared<SaveLocalUserDataCommand>(synchronous),
                                      [&](SaveLocalUserDataCommand& c) { ok = c.WasSuccessful; });
        return ok;
    }
};

TEST_F(LocalFilesTest, PathsLieInThePersistentFolderWithTheProductionPrefix) {
    const std::string folder = platform::io::paths().persistentData();
    EXPECT_EQ(FilePathConstants::FILE_PATH_LOCAL_USER_DATA(), folder + "/PROD_lu3.dat");
    EXPECT_EQ(FilePathConstants::FILE_PATH_LOCAL_APP_DATA(), folder + "/PROD_la.dat");
    EXPECT_EQ(FilePathConstants::FILE_PATH_LOCAL_SETTINGS_DATA(), folder + "/PROD_ls.dat");
    EXPECT_EQ(FilePathConstants::GetFilePathForLocalUserData(EnvironmentType::DEV), folder + "/DEV_lu3.dat");
    EXPECT_EQ(FilePathConstants::GetFilePathForLocalUserData(EnvironmentType::QA), folder + "/QA_lu3.dat");
    // A value that names no known environment must throw and not yield a path that some other
    // environment might use.
    EXPECT_THROW(FilePathConstants::GetFilePathForLocalUserData(EnvironmentType(9)), std::invalid_argument);
    // A new engine has a new data folder: the kept paths follow it.
    restartProcess();
    // The paths are compared only once the restarted application exists again.
    ASSERT_TRUE(stepUntil([] { return ZEPHApplication::Instance() != nullptr; }, 600));
    EXPECT_EQ(FilePathConstants::FILE_PATH_LOCAL_USER_DATA(),
              platform::io::paths().persistentData() + "/PROD_lu3.dat");
}

TEST_F(LocalFilesTest, FreshInstallReadsNothingAndTakesTheDefaults) {
    // Set to the opposite of the default, so the check below fails if the load leaves the old
    // value in place.
    app().LocalSettings()->IsMusicMuted = true;
    Run(std::make_shared<LoadLocalSettingsCommand>());
    EXPECT_FALSE(app().LocalSettings()->IsMusicMuted);
    EXPECT_FALSE(app().LocalSettings()->SettingsChanged());
    // Missing settings are not treated like damaged ones: the defaults are taken without
    // scheduling a save.
    EXPECT_FALSE(app().m_SaveManager->IsSettingSavePending());

    // Seeds both payloads, so the null checks below prove that the load cleared them and did not
    // just leave them unset.
    app().DataManager->StoreLocalData(std::make_shared<std::vector<uint8_t>>(Bytes("x")),
                                      std::make_shared<std::vector<uint8_t>>(Bytes("y")));
    Run(std::make_shared<LoadLocalDataCommand>());
    EXPECT_EQ(app().DataManager->LocalAppDataPayload(), nullptr);
    EXPECT_EQ(app().DataManager->LocalUserDataPayload(), nullptr);
    logs().expectNoErrors();
}

TEST_F(LocalFilesTest, StoredSettingsReplaceTheDefaultsAndDriveTheMutes) {
    // The member is named m_IsSFXMuted here, while a save writes IsSFXMuted; the load has to
    // accept the prefixed name too.
    WriteRaw(SettingsFile(), R"({"IsMusicMuted":false,"m_IsSFXMuted":true,"IsHighQuality":false})");
    auto before = app().LocalSettings();
    Run(std::make_shared<LoadLocalSettingsCommand>());
    auto settings = app().LocalSettings();
    // The load installs a new settings object, so a pointer taken before it no longer refers to
    // the current settings.
    EXPECT_NE(settings, before);
    EXPECT_TRUE(settings->IsSFXMuted);
    EXPECT_FALSE(settings->IsHighQuality);
    EXPECT_FALSE(settings->SettingsChanged());
    auto* audio = velmo::audio::AudioManager::Instance();
    // Group 2 stays audible with IsMusicMuted false, while groups 1, 3 and 4 are muted with
    // IsSFXMuted true.
    EXPECT_FALSE(audio->GetGroup(2).AudioTransform().LocalIsMuted());
    for (int group : {1, 3, 4}) EXPECT_TRUE(audio->GetGroup(group).AudioTransform().LocalIsMuted()) << group;
}

TEST_F(LocalFilesTest, PlayerSaveAndAppDataAreReadAsRawBytes) {
    InstallRecord()->SetInk(77);
    ASSERT_TRUE(SaveUser(true));
    const std::string saved = ReadRaw(UserFile());
    // This text is not JSON, so getting it back unchanged shows that the load does not parse app
    // data.
    WriteRaw(FilePathConstants::FILE_PATH_LOCAL_APP_DATA(), "not decoded here");
    Run(std::make_shared<LoadLocalDataCommand>());
    ASSERT_NE(app().DataManager->LocalUserDataPayload(), nullptr);
    EXPECT_EQ(Text(*app().DataManager->LocalUserDataPayload()), saved);
    ASSERT_NE(app().DataManager->LocalAppDataPayload(), nullptr);
    EXPECT_EQ(Text(*app().DataManager->LocalAppDataPayload()), "not decoded here");
    // Decoding is a separate step after the load, which hands over only the bytes of the file.
    auto decoded = UserData::DecryptFromLocalPayload(*app().DataManager->LocalUserDataPayload(), false);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->Ink(), 77);
}

// Damaged files of both kinds: the player save counts as absent (a record whose only faults are
// members of the wrong type is read without them), the settings take the defaults and are written
// again whole.
TEST_F(LocalFilesTest, DamagedFilesStartWithDefaults) {
    struct Case {
        const char* name;
        std::string content;
        bool userRecordSurvives = false;
    };
    // Music muted and high quality off are both the reverse of the defaults, so a damaged variant
    // that was partly accepted would show in the checks below.
    const std::string goodSettings = R"({"IsMusicMuted":true,"IsSFXMuted":true,"IsHighQuality":false})";
    // Each content goes into both files. The player record survives only where the text is a
    // complete JSON object whose faults are wrong member types; a good object followed by "}}" is
    // rejected as a whole.
    const Case cases[] = {
        {"empty", ""},
        {"whitespace", "  \n"},
        {"garbage", "\x01\x02\xff\xfe garbage"},
        {"truncated", goodSettings.substr(0, goodSettings.size() / 2)},
        {"json null", "null"},
        {"array", "[true,false]"},
        {"string", "\"IsMusicMuted\""},
        {"number", "42"},
        {"wrong types", R"({"IsMusicMuted":"yes","Version":"two","VuzezEdir":"many"})", true},
        {"fraction for an integer", R"({"KRELLCrossPromoLastShowTime":1.5,"VuzezEdir":2.5})", true},
        {"trailing garbage", goodSettings + "}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRaw(UserFile(), c.content);
        WriteRaw(SettingsFile(), c.content);
        // No backup: a surviving record of an earlier case would stand in for the damaged file.
        ASSERT_TRUE(platform::io::files().deleteFile(UserFile() + FilePathConstants::BACKUP_FILE_SUFFIX));
        app().LocalSettings()->IsMusicMuted = true;

        // Starts out non-null, so the rows that expect null fail if the command never delivers its
        // result.
        LoadLocalUserDataCommand::ByteArray payload = std::make_shared<std::vector<uint8_t>>(Bytes("stale"));
        Run<LoadLocalUserDataCommand>(
            std::make_shared<LoadLocalUserDataCommand>(),
            [&](LoadLocalUserDataCommand& cmd) { payload = cmd.LocalUserPayload(); });
        EXPECT_EQ(payload != nullptr, c.userRecordSurvives);
        Run(std::make_shared<LoadLocalDataCommand>());
        EXPECT_EQ(app().DataManager->LocalUserDataPayload() != nullptr, c.userRecordSurvives);

        Run(std::make_shared<LoadLocalSettingsCommand>());
        EXPECT_FALSE(app().LocalSettings()->IsMusicMuted);
        EXPECT_TRUE(app().LocalSettings()->IsHighQuality);
        // The save manager may already have picked the save up while the command was being
        // stepped, so either state counts as scheduled.
        EXPECT_TRUE(app().m_SaveManager->IsSettingSavePending() ||
                    app().m_SaveManager->IsSettingSaveInFlight());
        // The save manager's next check rewrites the file with the defaults.
        ASSERT_TRUE(stepUntil(
            [&] {
                // Both flags have to clear: a save that is no longer pending can still be in
                // flight, with the file not yet rewritten.
                return !app().m_SaveManager->IsSettingSavePending() &&
                       !app().m_SaveManager->IsSettingSaveInFlight();
            },
            10));
        // Decodes the file on disk and not the settings in memory, to show that the next start
        // will find a readable file.
        auto rewritten = LocalSettings::DecryptFromLocalPayload(Bytes(ReadRaw(SettingsFile())));
        ASSERT_NE(rewritten, nullptr);
        EXPECT_FALSE(rewritten->IsMusicMuted);
        EXPECT_TRUE(rewritten->IsHighQuality);
    }
    // Checked after the whole table: none of the damaged files may leave a dialog open.
    EXPECT_EQ(app().OpenDialog(), nullptr);
}

TEST_F(LocalFilesTest, OneWrongTypedFieldCostsThatFieldNotTheSave) {
    auto record = InstallRecord();
    record->SetInk(77);
    record->SetVuzezEdir(1234);
    ASSERT_TRUE(SaveUser(true));
    std::string text = ReadRaw(UserFile());
    const std::string ink = "\"Ink\":77";
    ASSERT_NE(text.find(ink), std::string::npos) << text;
    const std::string vuzez = "\"VuzezEdir\":1234";
    // The replace below needs a match; with npos it would throw std::out_of_range instead of
    // failing with the saved text.
    ASSERT_NE(text.find(vuzez), std::string::npos) << text;
    // Turning 1234 into 1234.5 keeps the JSON well formed, so only the type of this one member is
    // wrong.
    text.replace(text.find(vuzez), vuzez.size(), "\"VuzezEdir\":1234.5");
    WriteRaw(UserFile(), text);

    Run(std::make_shared<LoadLocalDataCommand>());
    ASSERT_NE(app().DataManager->LocalUserDataPayload(), nullptr);
    auto decoded = UserData::DecryptFromLocalPayload(*app().DataManager->LocalUserDataPayload(), false);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->Ink(), 77) << "the other currency is kept";
    EXPECT_EQ(decoded->VuzezEdir(), 0) << "the bad member reads as absent";
    EXPECT_TRUE(logs().contains("[USER DATA] - Member of the wrong type read as absent: VuzezEdir"));
}

TEST_F(LocalFilesTest, ValuesTheGameCannotUseAreClampedWhenRead) {
    struct Case {
        const char* name;
        std::string json;
        int32_t prestige;
        int64_t adSeconds;
    };
    using platform::base::DateTime;
    using platform::base::TimeSpan;
    // Seconds relative to the Unix epoch, negative for the start of the calendar. Integer division
    // truncates toward zero, so neither bound falls outside the calendar.
    constexpr int64_t firstSecond =
        (DateTime::MinTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    constexpr int64_t lastSecond = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // The ad times of plus and minus 9000000000000000000 still fit in an int64_t, so these rows
    // test the clamp and not a number that cannot be parsed. The first prestige is the largest
    // int32_t, where adding even 1 would overflow.
    const Case cases[] = {
        {"prestige overflowing the final act", R"({"Prestige":2147483647})", UserData::MAX_PRESTIGE, 0},
        {"negative prestige", R"({"Prestige":-4})", 0, 0},
        {"ad time after the calendar", R"({"LastWatchedAdTimestamps":{"a":9000000000000000000}})", 0,
         lastSecond},
        {"ad time before the calendar", R"({"LastWatchedAdTimestamps":{"a":-9000000000000000000}})", 0,
         firstSecond},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = UserData::FromJSON(c.json, false);
        ASSERT_NE(record, nullptr);
        // The results of GetFinalAct and GetLastWatchedAdTime below are discarded; the calls only
        // have to get through with the clamped values.
        EXPECT_EQ(record->Prestige(), c.prestige);
        (void)record->GetFinalAct();
        // Zero marks the prestige rows, which store no timestamp for "a"; dereferencing the lookup
        // is valid only in the other rows.
        if (c.adSeconds != 0) {
            EXPECT_EQ(*record->LastWatchedAdTimestamps().find("a"), c.adSeconds);
            (void)record->GetLastWatchedAdTime("a");
        }
    }
}

TEST_F(LocalFilesTest, AnUnreadableSaveIsKeptBesideAndTheLastGoodSaveIsUsed) {
    InstallRecord()->SetInk(55);
    ASSERT_TRUE(SaveUser(true));
    Run(std::make_shared<LoadLocalDataCommand>());  // a good read keeps the backup
    const std::string good = ReadRaw(UserFile());
    EXPECT_EQ(ReadRaw(UserFile() + ".bak"), good);

    // An object cut off after the member name, so the whole record is unreadable and not just one
    // member.
    WriteRaw(UserFile(), "{\"Ink\":");
    Run(std::make_shared<LoadLocalDataCommand>());
    EXPECT_EQ(ReadRaw(UserFile() + ".damaged"), "{\"Ink\":") << "kept before anything overwrites it";
    ASSERT_NE(app().DataManager->LocalUserDataPayload(), nullptr);
    EXPECT_EQ(Text(*app().DataManager->LocalUserDataPayload()), good) << "the backup is read";

    // A FIFO in place of the save is refused at once, and the backup is read.
    ASSERT_TRUE(platform::io::files().deleteFile(UserFile()));
    // Opening a FIFO for reading normally blocks until a writer appears, so a load that simply
    // opened it would never complete.
    ASSERT_EQ(::mkfifo(UserFile().c_str(), 0644), 0);
    Run(std::make_shared<LoadLocalDataCommand>());
    ASSERT_NE(app().DataManager->LocalUserDataPayload(), nullptr);
    EXPECT_EQ(Text(*app().DataManager->LocalUserDataPayload()), good);
}

// A read that never gets to the disk (another thread keeps the file-system lock) is given up at
// the worker deadline and counts as an unreadable save: the backup is read, the save is kept.
class StalledLocalFilesTest : public LocalFilesTest {
protected:
    // Set in the constructor, which gtest runs before SetUp, so the short deadline is in the
    // configuration before the fixture is set up.
    StalledLocalFilesTest() { config().workerDeadline = 0.05; }
};

TEST_F(StalledLocalFilesTest, ASaveReadPastTheWorkerDeadlineFallsBackToTheBackup) {
    InstallRecord()->SetInk(77);
    ASSERT_TRUE(SaveUser(true));
    // This good read has to come before the lock is taken, as it keeps the backup that the stalled
    // read falls back on.
    Run(std::make_shared<LoadLocalDataCommand>());
    const std::string good = ReadRaw(UserFile());

    // The gate keeps the holder thread alive with the file-system lock in its hands: this thread
    // owns the gate until the load has finished.
    std::mutex gate;
    std::unique_lock<std::mutex> closed(gate);
    std::atomic<bool> holding{false};
    std::thread holder([&] {
        std::lock_guard<std::mutex> hold(velmo::AssetManager::FILE_SYSTEM_LOCK);
        // Raised only once the lock is held; the loop below waits for it, so the load cannot get
        // to the disk first.
        holding = true;
        std::lock_guard<std::mutex> wait(gate);
    });
    while (!holding) std::this_thread::yield();
    Run(std::make_shared<LoadLocalDataCommand>());
    // The gate opens before the join, since the holder waits on it and joining first would
    // deadlock. Keep direct ASSERTs out of the stretch from the thread's start to the join: an
    // early return would destroy a joinable thread, which terminates the process.
    closed.unlock();
    holder.join();

    EXPECT_TRUE(logs().contains(UserFile() + " could not be read"));
    ASSERT_NE(app().DataManager->LocalUserDataPayload(), nullptr);
    EXPECT_EQ(Text(*app().DataManager->LocalUserDataPayload()), good);
    // A read that timed out says nothing about the content, so the save stays as it was.
    EXPECT_EQ(ReadRaw(UserFile()), good);
}

TEST_F(LocalFilesTest, UserSaveIsGatedUntilARecordIsInstalledAndOutsideResolution) {
    // No record has been installed yet, so the save is refused and creates no file.
    EXPECT_FALSE(SaveUser(true));
    EXPECT_FALSE(platform::io::files().exists(UserFile()));

    InstallRecord();
    // This flag belongs to the class and not to one manager, so it has to be cleared again below;
    // only EXPECTs stand in between, because they do not return early.
    SaveManager::RESOLVE_IN_PROGRESS = true;
    EXPECT_FALSE(SaveUser(true));
    EXPECT_FALSE(SaveUser(false));
    EXPECT_FALSE(platform::io::files().exists(UserFile()));
    // The refusals come before the line that a save logs when it starts.
    EXPECT_FALSE(logs().contains("Saving Local User Data"));

    SaveManager::RESOLVE_IN_PROGRESS = false;
    EXPECT_TRUE(SaveUser(false));
    EXPECT_TRUE(platform::io::files().exists(UserFile()));
}

TEST_F(LocalFilesTest, EachSaveStampsAndReplacesTheWholeFile) {
    auto record = InstallRecord();
    record->SetVuzezEdir(12);
    record->SetInk(34);
    // A set clock makes the stamp exact: 123 milliseconds appear as .1230000, with seven decimals.
    clock().setUtc(platform::base::DateTime(2025, 1, 31, 17, 4, 5, 123, platform::base::DateTimeKind::Utc));
    ASSERT_TRUE(SaveUser(false));
    EXPECT_TRUE(logs().contains("Saving Local User Data. Is Synchronous? False, Vuzez Edir: 12, Ink: 34"));
    auto first = UserData::DecryptFromLocalPayload(Bytes(ReadRaw(UserFile())), false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->LastSaveDate, std::optional<std::string>("2025-01-31T17:04:05.1230000Z"));
    EXPECT_EQ(first->LastSyncedDeviceID, DeviceIDUtil::LoginID());

    record->SetInk(35);
    // A different day, so a stamp left over from the first save cannot pass for the second.
    clock().setUtc(platform::base::DateTime(2025, 2, 1, 8, 0, 0, 0, platform::base::DateTimeKind::Utc));
    ASSERT_TRUE(SaveUser(true));
    EXPECT_TRUE(logs().contains("Saving Local User Data. Is Synchronous? True, Vuzez Edir: 12, Ink: 35"));
    const std::string text = ReadRaw(UserFile());
    auto second = UserData::DecryptFromLocalPayload(Bytes(text), false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Ink(), 35);
    EXPECT_EQ(second->LastSaveDate, std::optional<std::string>("2025-02-01T08:00:00.0000000Z"));
    // The live record encodes to exactly the text on disk, so nothing of the first save remains
    // and the record carries the same stamp as the file.
    EXPECT_EQ(Text(record->GetEncryptedLocalPayload()), text);
}

TEST_F(LocalFilesTest, FailedWritesReportAndKeepTheLastGoodFile) {
    auto record = InstallRecord();
    record->SetInk(1);
    ASSERT_TRUE(SaveUser(true));
    const std::string good = ReadRaw(UserFile());
    // Memory now holds 2 and the file 1, so a write that got through would change the file's text.
    record->SetInk(2);

    for (bool synchronous : {false, true}) {
        SCOPED_TRACE(synchronous ? "synchronous" : "threaded");
        // A write cut off half way (a crash or a full disk) leaves the old file.
        platform::io::FileFaultControl::partialWrite(UserFile(), 10);
        // Starts as true, so the check below also fails if the callback never delivers a result.
        bool ok = true;
        std::optional<platform::Error> error;
        Run<SaveLocalUserDataCommand>(std::make_shared<SaveLocalUserDataCommand>(synchronous),
                                      [&](SaveLocalUserDataCommand& c) {
                                          ok = c.WasSuccessful;
                                          error = c.Exception;
                                      });
        EXPECT_FALSE(ok);
        EXPECT_TRUE(error.has_value());
        // Read back while the fault is still set; the file must hold the earlier save whole, not
        // the first part of the new one.
        EXPECT_EQ(ReadRaw(UserFile()), good);
        platform::io::FileFaultControl::clear();
    }

    // With the folder read-only the settings file cannot be created. No settings were saved
    // earlier in this test, so the check at the end is that no file exists, not that an old one is
    // kept.
    platform::io::FileFaultControl::readOnly(platform::io::paths().persistentData());
    for (bool synchronous : {false, true}) {
        bool ok = true;
        std::optional<platform::Error> error;
        Run<SaveLocalSettingsCommand>(std::make_shared<SaveLocalSettingsCommand>(synchronous),
                                      [&](SaveLocalSettingsCommand& c) {
                                          ok = c.WasSuccessful;
                                          error = c.Exception;
                                      });
        EXPECT_FALSE(ok) << synchronous;
        EXPECT_TRUE(error.has_value()) << synchronous;
    }
    platform::io::FileFaultControl::clear();
    EXPECT_FALSE(platform::io::files().exists(SettingsFile()));
}

TEST_F(LocalFilesTest, SettingsSaveWritesTheCurrentRecordAndTakesTheSnapshot) {
    app().LocalSettings()->HasTutorialBeenShown = true;
    EXPECT_TRUE(app().LocalSettings()->SettingsChanged());
    bool ok = false;
    Run<SaveLocalSettingsCommand>(std::make_shared<SaveLocalSettingsCommand>(true),
                                  [&](SaveLocalSettingsCommand& c) { ok = c.WasSuccessful; });
    EXPECT_TRUE(ok);
    // A successful save makes the written values the new baseline, so SettingsChanged is false
    // until the next edit.
    EXPECT_FALSE(app().LocalSettings()->SettingsChanged());
    // Compared as exact text, which pins the member names, their order and the defaults; adding or
    // renaming a setting means changing this string too. HasTutorialBeenShown is the one value
    // changed by the test.
    EXPECT_EQ(
        ReadRaw(SettingsFile()),
        R"({"IsMusicMuted":false,"IsSFXMuted":false,"IsHighQuality":true,"HasTutorialBeenShown":true,)"
        R"("IsHandOpen":true,"FirstTimeCheckingCrossPromo":true,"HasKRELLCrossPromoBeenShown":false,)"
        R"("KRELLCrossPromoLastShowTime":0,"HasMerchCrossPromoBeenShown":false,"MerchCrossPromoLastShowTime":0})");
}

}  // namespace
}  // namespace kvo::zeph::test
