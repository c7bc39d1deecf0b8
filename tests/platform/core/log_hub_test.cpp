#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.hpp"

namespace platform::log {
namespace {

TEST(LogHub, WarningsAndErrorsWrittenBeforeAnySinkReachEveryLaterSinkAndStderr) {
    LogHub hub;
    hub.write(Level::Info, "early info", "", 0);
    hub.write(Level::Error, "early error", "", 0);
    std::vector<std::string> first, second;
    hub.addSink([&](const Line& l) { first.push_back(l.text); });
    hub.write(Level::Warning, "later", "", 1);
    hub.addSink([&](const Line& l) { second.push_back(l.text); });
    EXPECT_EQ(first, (std::vector<std::string>{"early error", "later"}));
    EXPECT_EQ(second, (std::vector<std::string>{"early error"})) << "the early lines only, first";

    testing::internal::CaptureStderr();
    hub.setStderr(true);
    hub.setStderr(true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "0 E early error\n") << "printed once";
}

}  // namespace
}  // namespace platform::log
