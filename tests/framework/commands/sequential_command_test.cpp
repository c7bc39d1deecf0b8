#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/commands/execute_action_command.hpp"
#include "framework/commands/sequential_command.hpp"
#include "test_commands.hpp"

using namespace velmo;
using namespace velmo::test;

namespace {

TEST(SequentialCommand, AnEmptySequenceCompletesInsideExecuteAsSuccessful) {
    Log log;
    auto sequence = std::make_shared<SequentialCommand>();
    EXPECT_FALSE(sequence->WasSuccessful());
    sequence->WillDisposeOnComplete = false;
    LogCompletion(*sequence, log, "sequence");
    sequence->Execute();
    EXPECT_EQ(log, (Log{"sequence:done"}));
    EXPECT_EQ(sequence->State(), CommandStateEnum::COMPLETE);
    EXPECT_TRUE(sequence->WasSuccessful());
}

TEST(SequentialCommand, RunsInOrderChainingSynchronousSubCommandsWithinTheSameCall) {
    Log log;
    auto a = Sync(log, "a");
    auto b = Manual(log, "b");
    auto c = Sync(log, "c");
    auto d = Sync(log, "d");
    auto sequence = std::make_shared<SequentialCommand>(std::vector<std::shared_ptr<ICommand>>{a, b});
    sequence->AppendCommand(c);
    sequence->AppendCommand(d);
    LogCompletion(*sequence, log, "sequence");

    sequence->Execute();
    EXPECT_EQ(log, (Log{"a", "b"}));
    EXPECT_EQ(sequence->ActiveSubCommand(), b);
    EXPECT_EQ(sequence->Count(), 2);
    EXPECT_TRUE(a->IsDisposed());

    b->Finish();
    EXPECT_EQ(log, (Log{"a", "b", "c", "d", "sequence:done"}));
    for (const auto& sub : {a, b, c, d}) EXPECT_TRUE(sub->IsDisposed()) << sub->Name();
    EXPECT_TRUE(sequence->IsDisposed());
}

TEST(SequentialCommand, AFailedConditionalSubCommandMarksTheSequenceAndOptionallyStopsIt) {
    for (bool stopOnFailure : {false, true}) {
        SCOPED_TRACE(stopOnFailure);
        Log log;
        auto first = Sync(log, "first");
        auto failing = Manual(log, "failing", false);
        auto third = Sync(log, "third");
        auto sequence = std::make_shared<SequentialCommand>(
            std::vector<std::shared_ptr<ICommand>>{first, failing, third});
        sequence->WillStopOnFailedCommand = stopOnFailure;
        sequence->WillDisposeOnComplete = false;
        LogCompletion(*sequence, log, "sequence");
        sequence->Execute();
        failing->Finish();

        EXPECT_FALSE(sequence->WasSuccessful());
        EXPECT_EQ(sequence->State(), CommandStateEnum::COMPLETE);
        if (stopOnFailure) {
            EXPECT_EQ(log, (Log{"first", "failing", "sequence:done"}));
            EXPECT_FALSE(third->IsDisposed());
            sequence->Dispose();
            EXPECT_TRUE(third->IsDisposed());
            EXPECT_EQ(third->Executions(), 0);
        } else {
            EXPECT_EQ(log, (Log{"first", "failing", "third", "sequence:done"}));
        }
    }
}

TEST(SequentialCommand, AFailureInsideANestedSequenceFailsTheOuterOne) {
    Log log;
    auto inner = std::make_shared<SequentialCommand>(
        std::vector<std::shared_ptr<ICommand>>{Sync(log, "inner-ok"), Sync(log, "inner-fail", false)});
    auto outer = std::make_shared<SequentialCommand>(
        std::vector<std::shared_ptr<ICommand>>{inner, Sync(log, "after")});
    outer->WillDisposeOnComplete = false;
    outer->Execute();
    EXPECT_EQ(log, (Log{"inner-ok", "inner-fail", "after"}));
    EXPECT_EQ(outer->State(), CommandStateEnum::COMPLETE);
    EXPECT_FALSE(outer->WasSuccessful());
    EXPECT_TRUE(inner->IsDisposed());
}

TEST(SequentialCommand, InsertAtZeroWhileExecutingRunsNextAndBadArgumentsThrow) {
    Log log;
    auto running = Manual(log, "running");
    auto sequence = std::make_shared<SequentialCommand>(
        std::vector<std::shared_ptr<ICommand>>{running, Sync(log, "last")});
    sequence->Execute();
    sequence->InsertCommand(0, Sync(log, "inserted"));
    sequence->InsertCommand(sequence->Count(), Sync(log, "appended"));
    EXPECT_THROW(sequence->InsertCommand(-1, Sync(log, "x")), std::out_of_range);
    EXPECT_THROW(sequence->InsertCommand(sequence->Count() + 1, Sync(log, "x")), std::out_of_range);
    EXPECT_THROW(sequence->AppendCommand(nullptr), std::invalid_argument);
    running->Finish();
    EXPECT_EQ(log, (Log{"running", "inserted", "last", "appended"}));
}

TEST(SequentialCommand, StopSequenceLetsTheActiveSubCommandFinishAndALaterExecuteResumes) {
    Log log;
    auto first = Manual(log, "first");
    auto second = Manual(log, "second");
    auto third = Sync(log, "third");
    auto sequence =
        std::make_shared<SequentialCommand>(std::vector<std::shared_ptr<ICommand>>{first, second, third});
    LogCompletion(*sequence, log, "sequence");
    sequence->StopSequence();  // not executing: nothing happens
    EXPECT_EQ(sequence->State(), CommandStateEnum::IDLE);

    sequence->Execute();
    sequence->StopSequence();
    EXPECT_EQ(sequence->State(), CommandStateEnum::IDLE);
    first->Finish();
    EXPECT_TRUE(first->IsDisposed());
    EXPECT_EQ(log, (Log{"first"}));

    sequence->Execute();
    sequence->StopSequence();
    // Executed again while the last started sub-command still runs: it waits for that one.
    sequence->Execute();
    EXPECT_EQ(log, (Log{"first", "second"}));
    second->Finish();
    EXPECT_EQ(log, (Log{"first", "second", "third", "sequence:done"}));
    EXPECT_EQ(second->Executions(), 1);
}

TEST(SequentialCommand, DisposingARunningSequenceDisposesItsSubCommandsAndIgnoresLateCompletion) {
    Log log;
    auto running = Manual(log, "running");
    auto queued = Sync(log, "queued");
    auto sequence =
        std::make_shared<SequentialCommand>(std::vector<std::shared_ptr<ICommand>>{running, queued});
    LogCompletion(*sequence, log, "sequence");
    sequence->Execute();
    sequence->Dispose();
    EXPECT_TRUE(running->IsDisposed());
    EXPECT_TRUE(queued->IsDisposed());
    EXPECT_EQ(sequence->Count(), 0);
    running->Finish();
    EXPECT_EQ(log, (Log{"running"}));
}

TEST(SequentialCommand, AnExceptionFromASubCommandReachesTheCallerAndTheSequenceCanStillGoOn) {
    Log log;
    auto throwing = std::make_shared<StepCommand>(log, "throwing", StepCommand::Mode::Throws);
    auto sequence = std::make_shared<SequentialCommand>(
        std::vector<std::shared_ptr<ICommand>>{Sync(log, "first"), throwing, Sync(log, "last")});
    LogCompletion(*sequence, log, "sequence");
    EXPECT_THROW(sequence->Execute(), std::runtime_error);
    EXPECT_EQ(sequence->State(), CommandStateEnum::EXECUTING);
    throwing->Finish();  // completing later still chains on
    EXPECT_EQ(log, (Log{"first", "throwing", "last", "sequence:done"}));
}

TEST(SequentialCommand, TenThousandSynchronousSubCommandsCompleteWithinExecute) {
    int runs = 0;
    auto sequence = std::make_shared<SequentialCommand>();
    for (int i = 0; i < 10000; ++i)
        sequence->AppendCommand(std::make_shared<ExecuteActionCommand>([&] { ++runs; }));
    bool completed = false;
    sequence->OnComplete.add([&](void*, const EventArgs&) { completed = true; });
    sequence->Execute();
    EXPECT_EQ(runs, 10000);
    EXPECT_TRUE(completed);
}

TEST(SequentialCommand, TheOwnerMayDropTheSequenceInsideItsOnComplete) {
    Log log;
    auto last = Manual(log, "last");
    std::shared_ptr<SequentialCommand> sequence =
        std::make_shared<SequentialCommand>(std::vector<std::shared_ptr<ICommand>>{Sync(log, "a"), last});
    std::weak_ptr<SequentialCommand> watch = sequence;
    sequence->OnComplete.add([&](void*, const EventArgs&) { sequence.reset(); });
    sequence->Execute();
    last->Finish();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(last->IsDisposed());
}

}  // namespace
