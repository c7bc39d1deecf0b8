/*
 * Checks when a timer counts as running, for one window, for windows that recur, and for cycles
 * that cannot work. The fixture sets the engine clock to a chosen Unix second, and IsTimerActive
 * is asked afterwards without a time of its own. IsTimerOneActive and IsTimerTwoActive are given
 * the second as an argument instead. The last test builds faulty timers both field by field and
 * from JSON, since the two routes report the failure differently.
 */
#include "ui/store/timer_data.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/base/date_time.hpp"
#include "platform/codec/json/json.hpp"
#include "platform/testkit/engine_test.hpp"

namespace kvo::zeph::test {
namespace {

namespace json = platform::codec::json;

class TimerDataTest : public platform::testkit::EngineTest {
protected:
    // IsTimerActive takes no time, so each case has to set this clock before asking.
    void SetNow(int64_t unixSeconds) {
        clock().setUtc(platform::base::DateTime::fromUnixSeconds(unixSeconds));
    }
};

TEST_F(TimerDataTest, OneWindowIncludesBothEnds) {
    TimerData timer;
    timer.Timer = TimerType::Timer1;
    timer.StartTime = 1000;
    timer.EndTime = 2000;
    const std::pair<int64_t, bool> cases[] = {{999, false}, {1000, true}, {2000, true}, {2001, false}};
    for (const auto& [now, active] : cases) {
        SetNow(now);
        EXPECT_EQ(timer.IsTimerActive(), active) << now;
    }
    // The loop left the clock at 2001, so a true answer for 2000 comes from the argument and not
    // from the clock.
    EXPECT_TRUE(timer.IsTimerOneActive(2000));
    EXPECT_FALSE(timer.IsTimerOneActive(2001));
}

TEST_F(TimerDataTest, RecurringWindowsIncludeBothEndsAndSkipTheGaps) {
    TimerData timer;
    timer.Timer = TimerType::Timer2;
    timer.StartTime = 1000;
    timer.Duration = 100;
    timer.Interval = 50;
    // The cycle is 100 + 50 = 150 seconds, so windows open at 1000, 1150 and 1300. 1100 is offset
    // 100 and still inside, 1101 to 1149 is the gap, and 1000 cycles later offset 0 is active and
    // offset 101 is not.
    const std::pair<int64_t, bool> cases[] = {{999, false},
                                              {1000, true},
                                              {1100, true},
                                              {1101, false},
                                              {1149, false},
                                              {1150, true},
                                              {1250, true},
                                              {1251, false},
                                              {1000 + 150 * 1000, true},
                                              {1000 + 150 * 1000 + 101, false}};
    for (const auto& [now, active] : cases) {
        SetNow(now);
        EXPECT_EQ(timer.IsTimerActive(), active) << now;
    }
    // The same cycle after a first window of its own.
    const std::pair<int32_t, bool> twoCases[] = {{900, true},  {1020, true}, {1021, false}, {1149, false},
                                                 {1150, true}, {1250, true}, {1251, false}, {1300, true}};
    // 900 lies before the start and still counts as active here, unlike in IsTimerActive. The
    // first window ends at 1020 instead of 1100, but the next one still opens at 1000 + 150.
    for (const auto& [epoch, active] : twoCases)
        EXPECT_EQ(timer.IsTimerTwoActive(epoch, 1000, 1020), active) << epoch;
}

TEST_F(TimerDataTest, RecurringWindowsWithoutAPositiveCycleAreRefusedNamingTheTimer) {
    // The sums are 0, 0 and -3: a positive duration does not help when the interval cancels it.
    const std::pair<int32_t, int32_t> cycles[] = {{0, 0}, {100, -100}, {-5, 2}};
    for (const auto& [duration, interval] : cycles) {
        SCOPED_TRACE(std::to_string(duration) + " + " + std::to_string(interval));
        TimerData timer;
        timer.ID = "weekend_sale";
        timer.Timer = TimerType::Timer2;
        timer.StartTime = 1000;
        timer.Duration = duration;
        timer.Interval = interval;
        SetNow(5000);
        try {
            timer.IsTimerActive();
            ADD_FAILURE() << "no failure";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("[TimerData weekend_sale]"), std::string::npos) << e.what();
        }
        EXPECT_THROW(timer.IsTimerTwoActive(5000, 1000, 1100), std::invalid_argument);
    }
    // Decoding hands the refusal back as an error result, where the direct calls throw.
    auto decoded =
        json::decode<TimerData>(R"({"ID":"weekend_sale","Timer":"Timer2","Duration":0,"Interval":0})");
    ASSERT_FALSE(decoded.ok());
    EXPECT_NE(decoded.error().message.find("weekend_sale"), std::string::npos) << decoded.error().message;
    // A one-window timer needs no cycle.
    EXPECT_TRUE(json::decode<TimerData>(R"({"ID":"once","Timer":"Timer1","EndTime":5})").ok());
}

}  // namespace
}  // namespace kvo::zeph::test
