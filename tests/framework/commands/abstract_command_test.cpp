#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "framework/commands/execute_action_command.hpp"
#include "test_commands.hpp"

using namespace velmo;
using namespace velmo::test;

namespace {

TEST(AbstractCommand, ExecutesOnceFromIdleAndDisposesAfterRaisingOnComplete) {
    Log log;
    auto command = Manual(log, "a");
    EXPECT_EQ(command->State(), CommandStateEnum::IDLE);
    EXPECT_TRUE(command->WillDisposeOnComplete);
    void* sender = nullptr;
    CommandStateEnum stateInHandler = CommandStateEnum::IDLE;
    command->OnComplete.add([&](void* s, const EventArgs&) {
        sender = s;
        stateInHandler = command->State();
    });

    command->Execute();
    command->Execute();
    EXPECT_EQ(command->State(), CommandStateEnum::EXECUTING);
    EXPECT_EQ(command->Executions(), 1);

    command->Finish();
    EXPECT_EQ(sender, static_cast<ICommand*>(command.get()));
    EXPECT_EQ(stateInHandler, CommandStateEnum::COMPLETE);
    EXPECT_EQ(command->State(), CommandStateEnum::DISPOSED);
    EXPECT_TRUE(command->IsDisposed());
    command->Execute();
    EXPECT_EQ(command->Executions(), 1);
}

TEST(AbstractCommand, CompletingTwiceRaisesTwiceOnlyWhenNotDisposedInBetween) {
    struct Case {
        bool willDispose;
        int raises;
        CommandStateEnum finalState;
    };
    for (const Case& c :
         {Case{true, 1, CommandStateEnum::DISPOSED}, Case{false, 2, CommandStateEnum::COMPLETE}}) {
        SCOPED_TRACE(c.willDispose);
        Log log;
        auto command = Manual(log, "a");
        command->WillDisposeOnComplete = c.willDispose;
        int raises = 0;
        command->OnComplete.add([&](void*, const EventArgs&) { ++raises; });
        command->Execute();
        command->Finish();
        command->Finish();
        EXPECT_EQ(raises, c.raises);
        EXPECT_EQ(command->State(), c.finalState);
        command->Execute();  // nothing in COMPLETE or DISPOSED
        EXPECT_EQ(command->Executions(), 1);
        EXPECT_EQ(command->Name(), "a");  // still readable
    }
}

TEST(AbstractCommand, DisposeInAnyStateIsFinalAndSilencesCompletion) {
    for (bool executeFirst : {false, true}) {
        Log log;
        auto command = Manual(log, "a");
        int raises = 0;
        command->OnComplete.add([&](void*, const EventArgs&) { ++raises; });
        if (executeFirst) command->Execute();
        command->Dispose();
        EXPECT_EQ(command->State(), CommandStateEnum::DISPOSED);
        command->Execute();
        command->Finish();  // a late completion neither raises nor revives the command
        EXPECT_EQ(raises, 0);
        EXPECT_EQ(command->State(), CommandStateEnum::DISPOSED);
        EXPECT_EQ(command->Executions(), executeFirst ? 1 : 0);
    }
}

TEST(AbstractCommand, TheLastOwnerMayLetGoInsideExecuteAndInsideOnComplete) {
    Log log;
    // Released from inside its own synchronous Execute.
    std::shared_ptr<ExecuteActionCommand> self;
    self = std::make_shared<ExecuteActionCommand>([&] { self.reset(); });
    std::weak_ptr<ExecuteActionCommand> watch = self;
    self->Execute();
    EXPECT_TRUE(watch.expired());

    // Released by its own OnComplete handler, with a handler after it.
    std::shared_ptr<StepCommand> owned = Manual(log, "b");
    std::weak_ptr<StepCommand> watchOwned = owned;
    owned->OnComplete.add([&](void*, const EventArgs&) { owned.reset(); });
    LogCompletion(*owned, log, "b");
    owned->Execute();
    owned->Finish();
    EXPECT_TRUE(watchOwned.expired());
    EXPECT_EQ(log, (Log{"b", "b:done"}));
}

TEST(AbstractCommand, ACommandCompletedFromAnotherCommandsHandlerRunsItsHandlersInsideIt) {
    Log log;
    auto first = Manual(log, "first");
    auto second = Manual(log, "second");
    first->Execute();
    second->Execute();
    first->OnComplete.add([&](void*, const EventArgs&) {
        log.push_back("first:handler");
        second->Finish();
        first.reset();
        log.push_back("first:handler-end");
    });
    second->OnComplete.add([&](void*, const EventArgs&) {
        log.push_back("second:done");
        second.reset();
    });
    std::weak_ptr<StepCommand> watchFirst = first, watchSecond = second;
    first->Finish();
    EXPECT_EQ(log, (Log{"first", "second", "first:handler", "second:done", "first:handler-end"}));
    EXPECT_TRUE(watchFirst.expired());
    EXPECT_TRUE(watchSecond.expired());
}

TEST(ExecuteActionCommand, RunsTheActionThenCompletes) {
    Log log;
    auto command = std::make_shared<ExecuteActionCommand>([&] { log.push_back("action"); });
    LogCompletion(*command, log, "command");
    command->Execute();
    EXPECT_EQ(log, (Log{"action", "command:done"}));
    EXPECT_TRUE(command->IsDisposed());
}

TEST(ExecuteActionCommand, WithoutAnActionExecutingFails) {
    auto command = std::make_shared<ExecuteActionCommand>(nullptr);
    EXPECT_THROW(command->Execute(), std::logic_error);
    EXPECT_EQ(command->State(), CommandStateEnum::EXECUTING);
}

TEST(ExecuteActionCommand, AnActionThatDisposesItsCommandEndsItWithoutCompletion) {
    int raises = 0;
    std::shared_ptr<ExecuteActionCommand> command;
    command = std::make_shared<ExecuteActionCommand>([&] { command->Dispose(); });
    command->OnComplete.add([&](void*, const EventArgs&) { ++raises; });
    command->Execute();
    EXPECT_EQ(raises, 0);
    EXPECT_EQ(command->State(), CommandStateEnum::DISPOSED);
}

}  // namespace
