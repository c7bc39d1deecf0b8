#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "framework/commands/sequential_command.hpp"
#include "framework/commands/wait_command.hpp"
#include "framework/commands/wait_on_flag_command.hpp"
#include "platform/testkit/engine_test.hpp"
#include "test_commands.hpp"

using namespace velmo;
using namespace velmo::test;

namespace {

class WaitCommandsTest : public platform::testkit::EngineTest {
protected:
    // Frames stepped until the command raised OnComplete, or -1.
    int stepsUntilComplete(const std::shared_ptr<AbstractCommand>& command, int maxFrames) {
        bool done = false;
        command->OnComplete.add([&done](void*, const EventArgs&) { done = true; });
        command->Execute();
        if (done) return 0;
        for (int i = 1; i <= maxFrames; ++i) {
            step();
            if (done) return i;
        }
        return -1;
    }

    bool flag = false;
    int tests = 0;
    Log log;
};

TEST_F(WaitCommandsTest, FramesDropTheFractionAndNeverCompleteInsideExecute) {
    struct Case {
        float amount;
        int frames;
    };
    for (const Case& c : {Case{0.0f, 1}, Case{1.0f, 1}, Case{2.7f, 2}, Case{5.0f, 5}}) {
        SCOPED_TRACE(c.amount);
        auto wait = std::make_shared<WaitCommand>(c.amount, WaitType::Frames);
        EXPECT_EQ(stepsUntilComplete(wait, 10), c.frames);
        EXPECT_TRUE(wait->IsDisposed());
    }
}

TEST_F(WaitCommandsTest, SecondsFollowScaledGameTime) {
    struct Case {
        float scale;
        int frames;
    };
    setFrameDelta(0.25);  // exact in binary: 1 s of game time is 4 / scale frames
    for (const Case& c : {Case{1.0f, 4}, Case{0.5f, 8}, Case{2.0f, 2}, Case{0.0f, -1}}) {
        SCOPED_TRACE(c.scale);
        setTimeScale(c.scale);
        auto wait = std::make_shared<WaitCommand>(1.0f, WaitType::Seconds);
        EXPECT_EQ(stepsUntilComplete(wait, 20), c.frames);
    }
}

TEST_F(WaitCommandsTest, ANegativeAmountIsRejected) {
    EXPECT_THROW(WaitCommand(-1.0f, WaitType::Seconds), std::invalid_argument);
    EXPECT_THROW(WaitCommand(-0.5f, WaitType::Frames), std::invalid_argument);
}

TEST_F(WaitCommandsTest, DisposingAWaitingCommandCancelsIt) {
    auto wait = std::make_shared<WaitCommand>(2.0f, WaitType::Frames);
    int raises = 0;
    wait->OnComplete.add([&](void*, const EventArgs&) { ++raises; });
    wait->Execute();
    step();
    wait->Dispose();
    step(5);
    EXPECT_EQ(raises, 0);
    EXPECT_EQ(wait->State(), CommandStateEnum::DISPOSED);
}

TEST_F(WaitCommandsTest, WaitsInsideASequenceAndTheOwnerMayDropItOnCompletion) {
    std::shared_ptr<SequentialCommand> sequence =
        std::make_shared<SequentialCommand>(std::vector<std::shared_ptr<ICommand>>{
            std::make_shared<WaitCommand>(2.0f, WaitType::Frames), Sync(log, "after"),
            std::make_shared<WaitCommand>(0.0f, WaitType::Seconds)});
    std::weak_ptr<SequentialCommand> watch = sequence;
    sequence->OnComplete.add([this, &sequence](void*, const EventArgs&) {
        log.push_back("sequence:done");
        sequence.reset();
    });
    sequence->Execute();
    step();
    EXPECT_TRUE(log.empty());
    step();
    EXPECT_EQ(log, (Log{"after"}));
    step();
    EXPECT_EQ(log, (Log{"after", "sequence:done"}));
    EXPECT_TRUE(watch.expired());
}

TEST_F(WaitCommandsTest, WaitOnFlagTestsItsConditionOncePerFrameFromTheFirstPassOn) {
    flag = true;  // already true at Execute: still not tested there
    auto wait = std::make_shared<WaitOnFlagCommand>([this] {
        ++tests;
        return flag;
    });
    wait->WillDisposeOnComplete = false;
    flag = false;
    int raises = 0;
    wait->OnComplete.add([&](void*, const EventArgs&) { ++raises; });
    flag = true;
    wait->Execute();
    EXPECT_EQ(tests, 0);
    flag = false;
    step(3);
    EXPECT_EQ(tests, 3);
    flag = true;
    step();
    EXPECT_EQ(raises, 1);
    EXPECT_EQ(wait->State(), CommandStateEnum::COMPLETE);
    step(3);
    EXPECT_EQ(tests, 4);  // unsubscribed on completion
    EXPECT_EQ(raises, 1);
}

TEST_F(WaitCommandsTest, WaitOnFlagWithoutConditionWaitsAndDisposalStopsIt) {
    auto never = std::make_shared<WaitOnFlagCommand>(nullptr);
    never->Execute();
    step(3);
    EXPECT_EQ(never->State(), CommandStateEnum::EXECUTING);

    auto wait = std::make_shared<WaitOnFlagCommand>([this] {
        ++tests;
        return false;
    });
    wait->Execute();
    step();
    wait->Dispose();
    step(3);
    EXPECT_EQ(tests, 1);
}

TEST_F(WaitCommandsTest, AConditionMayDisposeOrDropItsOwnCommand) {
    std::shared_ptr<WaitOnFlagCommand> wait;
    wait = std::make_shared<WaitOnFlagCommand>([this, &wait] {
        ++tests;
        wait->Dispose();
        wait.reset();
        return true;
    });
    std::weak_ptr<WaitOnFlagCommand> watch = wait;
    wait->Execute();
    step(2);
    EXPECT_EQ(tests, 1);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
