// One player on two devices that take turns: each start resolves its own device file against the
// shared cloud copy, and each sync raises the cloud version.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/base/date_time.hpp"
#include "platform/core/clock.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "run/constants/episode_type.hpp"
#include "tests/game/player/cloud/resolve_fixture.hpp"
#include "ui/menu/prompt_sync_conflict_controller.hpp"

namespace kvo::zeph::test {
namespace {

struct Device {
    std::string LoginID;
    DataManager::ByteArray File;
};

class ResolveTwoDevicesTest : public ResolveTest {
protected:
    // A start of the game on the device: the loads of the start-up, then the resolution.
    std::shared_ptr<ResolveUserDataCommand> StartOn(const Device& device) {
        DeviceIDUtil::SetLoginID(device.LoginID);
        Data().StoreLocalData(nullptr, device.File);
        Data().StoreServerData("", m_CloudText, m_CloudVersion);
        return Run();
    }

    // The stamps and bytes of a local save of the installed record.
    void SaveLocally(Device& device) {
        clock().advanceUtc(platform::base::TimeSpan::fromMinutes(1));
        auto record = Installed();
        record->LastSyncedDeviceID = device.LoginID;
        record->LastSaveDate = platform::base::format(platform::clock().utcNow(), "o");
        record->UpdateTotalProgressionHash(false);
        auto bytes = record->GetEncryptedLocalPayload();
        device.File = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
    }

    // A sync: the raised version goes to the device file first, then to the cloud.
    void Sync(Device& device) {
        auto record = Installed();
        record->InitServerDataVersion(record->ServerDataVersion() + 1);
        SaveLocally(device);
        m_CloudText = record->GetEncryptedServerPayload();
        m_CloudVersion = record->ServerDataVersion();
    }

    static DataManager::ByteArray DiskFile() {
        std::ifstream in(FilePathConstants::FILE_PATH_LOCAL_USER_DATA(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return Bytes(text);
    }

    static UserDataResolutionRule RuleOf(const ResolveUserDataCommand& command) {
        return command.Decision().value().Rule;
    }

    std::string m_CloudText;
    uint32_t m_CloudVersion = 0;
};

TEST_F(ResolveTwoDevicesTest, TakingTurnsFollowsTheCaseTable) {
    SignIn();
    Device a{"device-a", nullptr};
    Device b{"device-b", nullptr};

    // A: first start ever; plays and syncs version 1.
    auto start = StartOn(a);
    EXPECT_EQ(RuleOf(*start), UserDataResolutionRule::NO_DATA);
    Installed()->SetInk(600);
    Installed()->UnlockEpisode(EpisodeType::CITY);
    Sync(a);
    ASSERT_EQ(m_CloudVersion, 1u);

    // B: first start on this device takes the cloud copy; progresses and syncs version 2.
    start = StartOn(b);
    EXPECT_EQ(RuleOf(*start), UserDataResolutionRule::SERVER_ONLY_SAME_PLAYER);
    EXPECT_EQ(Installed()->Ink(), 600);
    EXPECT_TRUE(Installed()->IsEpisodeUnlocked(EpisodeType::CITY));
    Installed()->UnlockEpisode(EpisodeType::JUNKYARD);
    Sync(b);
    ASSERT_EQ(m_CloudVersion, 2u);
    // B goes on offline: more progress, saved on B only.
    Installed()->UnlockEpisode(EpisodeType::LIBRARY);
    SaveLocally(b);

    // A again: its file knows version 1 and less progress, so the player is asked; they keep
    // the cloud copy, which is written to A's file at once.
    start = StartOn(a);
    EXPECT_EQ(RuleOf(*start), UserDataResolutionRule::ACCOUNT_CHOICE);
    auto prompt = WaitForPrompt();
    ASSERT_NE(prompt, nullptr);
    ChooseOnPrompt(false);
    EXPECT_TRUE(Installed()->IsEpisodeUnlocked(EpisodeType::JUNKYARD));
    EXPECT_EQ(Installed()->ServerDataVersion(), 2u);
    ASSERT_TRUE(stepUntil([&] { return prompt->IsDisposed(); }, 120, "prompt closed"));
    a.File = DiskFile();

    // A spends Ink without syncing; the next start finds the same version and progress but
    // different Ink, and keeps the device copy.
    Installed()->SetInk(550);
    SaveLocally(a);
    start = StartOn(a);
    EXPECT_EQ(RuleOf(*start), UserDataResolutionRule::SAME_PROGRESSION_HASH);
    EXPECT_EQ(Installed()->Ink(), 550);
    EXPECT_TRUE(Saves().IsUserServerSyncPending());
    Sync(a);
    ASSERT_EQ(m_CloudVersion, 3u);

    // B again: its file holds more progress than the cloud, but the cloud copy was last written
    // by A, so the rules do not pick the device copy alone. The player keeps B's copy.
    start = StartOn(b);
    EXPECT_EQ(RuleOf(*start), UserDataResolutionRule::ACCOUNT_CHOICE);
    prompt = WaitForPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->LocalCopy().Ink, 600);
    EXPECT_EQ(prompt->ServerCopy().Ink, 550);
    ChooseOnPrompt(true);
    EXPECT_TRUE(Installed()->IsEpisodeUnlocked(EpisodeType::LIBRARY));
    EXPECT_EQ(Installed()->Ink(), 600);
    EXPECT_TRUE(Saves().IsUserServerSyncPending());
    EXPECT_FALSE(SaveManager::RESOLVE_IN_PROGRESS);
}

}  // namespace
}  // namespace kvo::zeph::test
