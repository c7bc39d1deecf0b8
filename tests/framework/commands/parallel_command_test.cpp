#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/commands/parallel_command.hpp"
#include "test_commands.hpp"

using namespace velmo;
using namespace velmo::test;

namespace {

// "s" completes inside Execute, "m" when finished by the test.
struct ParallelCase {
    const char* name;
    std::string kinds;
    std::vector<int> finishOrder;  // indexes of the manual sub-commands
    friend void PrintTo(const ParallelCase& c, std::ostream* os) { *os << c.name; }
};

class ParallelCommandCases : public ::testing::TestWithParam<ParallelCase> {};

TEST_P(ParallelCommandCases, CompletesOnceAfterTheLastSubCommand) {
    const ParallelCase& c = GetParam();
    Log log;
    std::vector<std::shared_ptr<StepCommand>> subs;
    auto parallel = std::make_shared<ParallelCommand>();
    for (size_t i = 0; i < c.kinds.size(); ++i) {
        std::string name = std::to_string(i);
        subs.push_back(c.kinds[i] == 's' ? Sync(log, name) : Manual(log, name));
        parallel->AddCommand(subs.back());
    }
    EXPECT_EQ(parallel->SubCommandsRemaining(), static_cast<int>(c.kinds.size()));
    int raises = 0;
    parallel->OnComplete.add([&](void*, const EventArgs&) { ++raises; });

    parallel->Execute();
    for (size_t i = 0; i < subs.size(); ++i) EXPECT_EQ(subs[i]->Executions(), 1);
    for (size_t k = 0; k < c.finishOrder.size(); ++k) {
        EXPECT_EQ(raises, 0);
        subs[static_cast<size_t>(c.finishOrder[k])]->Finish();
    }
    EXPECT_EQ(raises, 1);
    EXPECT_TRUE(parallel->IsDisposed());
    for (const auto& sub : subs) EXPECT_TRUE(sub->IsDisposed());
}

INSTANTIATE_TEST_SUITE_P(Parallel, ParallelCommandCases,
                         ::testing::Values(ParallelCase{"Empty", "", {}},
                                           ParallelCase{"AllSynchronous", "sss", {}},
                                           ParallelCase{"ManualOutOfOrder", "mmm", {2, 0, 1}},
                                           ParallelCase{"Mixed", "smsm", {3, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParallelCommand, DisposingARunningParallelCommandDisposesEverySubCommand) {
    Log log;
    auto done = Sync(log, "done");
    auto running = Manual(log, "running");
    auto parallel = std::make_shared<ParallelCommand>(std::vector<std::shared_ptr<ICommand>>{done, running});
    int raises = 0;
    parallel->OnComplete.add([&](void*, const EventArgs&) { ++raises; });
    parallel->Execute();
    EXPECT_EQ(parallel->SubCommandsRemaining(), 1);
    parallel->Dispose();
    EXPECT_TRUE(running->IsDisposed());
    running->Finish();
    EXPECT_EQ(raises, 0);
    EXPECT_THROW(parallel->AddCommand(nullptr), std::invalid_argument);
}

TEST(ParallelCommand, ACommandAddedAfterExecuteIsNotStarted) {
    Log log;
    auto running = Manual(log, "running");
    auto late = Manual(log, "late");
    auto parallel = std::make_shared<ParallelCommand>(std::vector<std::shared_ptr<ICommand>>{running});
    parallel->Execute();
    parallel->AddCommand(late);
    EXPECT_EQ(parallel->SubCommandsRemaining(), 2);
    running->Finish();
    EXPECT_EQ(late->Executions(), 0);
    EXPECT_EQ(parallel->State(), CommandStateEnum::EXECUTING);
}

}  // namespace
