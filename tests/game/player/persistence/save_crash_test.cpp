#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "player/persistence/file_path_constants.hpp"
#include "player/persistence/save_local_user_data_command.hpp"
#include "tests/game/player/persistence/persistence_test_fixture.hpp"

namespace kvo::zeph::test {
namespace {

class SaveCrashSlowTest : public PersistenceTest {};

// A child process saves the player record over and over, each time with other content, and is
// killed at an arbitrary moment. Whatever the moment, the file holds one complete save.
TEST_F(SaveCrashSlowTest, KillingTheProcessMidSaveNeverTearsThePlayerSave) {
    auto record = InstallRecord();
    const std::string path = FilePathConstants::FILE_PATH_LOCAL_USER_DATA();
    constexpr int ROUNDS = 50;
    for (int round = 0; round < ROUNDS; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // Vary the size so a torn file cannot look like a whole one.
            for (int i = 0; i < 100000; ++i) {
                record->SetInk(int64_t(round) * 1000000000 + i);
                auto save = std::make_shared<SaveLocalUserDataCommand>(true);
                save->Execute();
                // Tell the parent after the first few saves, then keep saving until killed.
                if (i == round % 4) {
                    const char byte = 1;
                    (void)!::write(ready[1], &byte, 1);
                }
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "round " << round;
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(ready[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        const std::string text = ReadRaw(path);
        ASSERT_FALSE(text.empty()) << "round " << round;
        ASSERT_EQ(text.front(), '{') << "round " << round;
        ASSERT_EQ(text.back(), '}') << "round " << round;
        auto decoded = UserData::DecryptFromLocalPayload(Bytes(text), false);
        ASSERT_NE(decoded, nullptr) << "round " << round << ": " << text.substr(0, 80);
        EXPECT_EQ(decoded->Ink() / 1000000000, round) << "round " << round;
    }
}

}  // namespace
}  // namespace kvo::zeph::test
