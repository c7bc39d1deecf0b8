/*
 * Decides whether a store timer's window is open at a given second. A Timer1 compares against its
 * start and end, while the recurring kind reduces the time since its start to a position within
 * one cycle.
 */
#include "ui/store/timer_data.hpp"

#include <stdexcept>
#include <string>

#include "platform/core/clock.hpp"

namespace kvo::zeph {

namespace {

// Whether `epoch` lies in one of the windows [first + k × cycle, first + k × cycle + duration], k ≥ 0.
bool InRecurringWindow(int64_t epoch, int64_t first, int64_t cycle, int64_t duration) {
    // Without this guard a time before the first window would give a negative remainder and count
    // as inside.
    if (epoch < first) return false;
    // With first 100, duration 10 and cycle 30, epoch 140 leaves 10 and is inside, while 141
    // leaves 11 and is outside.
    return (epoch - first) % cycle <= duration;
}

}  // namespace

int64_t TimerData::Cycle() const {
    // Widened before adding, so two large int32 values cannot overflow.
    const int64_t cycle = int64_t(Duration) + Interval;
    if (cycle <= 0) {
        throw std::invalid_argument("[TimerData " + ID + "] - Duration + Interval: must be positive, is " +
                                    std::to_string(cycle));
    }
    return cycle;
}

void TimerData::HandleAfterJSONDecode() {
    // Called only for its exception; the result is not needed.
    if (Timer != TimerType::Timer1) Cycle();
}

bool TimerData::IsTimerActive() const {
    return IsTimerActive(int32_t(platform::clock().utcNow().toUnixSeconds()));
}

bool TimerData::IsTimerActive(int32_t now) const {
    if (now < StartTime) return false;
    if (Timer == TimerType::Timer1) return now <= EndTime;
    return InRecurringWindow(now, StartTime, Cycle(), Duration);
}

bool TimerData::IsTimerTwoActive(int32_t epoch, int32_t startTime, int32_t endTime) const {
    // Taken before the first window is tested, so a bad cycle fails for every epoch.
    const int64_t cycle = Cycle();
    if (epoch <= endTime) return true;
    // Past the first window: the later ones start one cycle apart.
    const int64_t later = int64_t(startTime) + cycle;
    return InRecurringWindow(epoch, later, cycle, Duration);
}

void TimerData::describe(platform::codec::json::Schema<TimerData>& s) {
    s.field("ID", &TimerData::ID);
    s.field("Timer", &TimerData::Timer);
    s.field("StartTime", &TimerData::StartTime);
    s.field("EndTime", &TimerData::EndTime);
    s.field("Duration", &TimerData::Duration);
    s.field("Interval", &TimerData::Interval);
}

}  // namespace kvo::zeph
