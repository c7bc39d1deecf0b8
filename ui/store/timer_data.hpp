#pragma once
// A timed store window, by id in the app data: one window, or recurring windows of Duration
// seconds with Interval seconds between them. Times are whole seconds since 1970-01-01 UTC.
#include <cstdint>
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"
#include "ui/store/timer_type.hpp"

namespace kvo::zeph {

class TimerData : public velmo::VAbstractDataVO {
public:
    std::string ID;
    TimerType Timer = TimerType::Timer1;
    int32_t StartTime = 0;
    // End of the one window of a Timer1.
    int32_t EndTime = 0;
    int32_t Duration = 0;
    int32_t Interval = 0;

    // Against the current UTC clock; both ends of a window count as inside. A Timer2 whose
    // Duration + Interval is not positive fails, naming the timer.
    bool IsTimerActive() const;
    // The same at `now`, whole seconds since 1970-01-01 UTC.
    bool IsTimerActive(int32_t now) const;
    bool IsTimerOneActive(int32_t epoch) const { return EndTime >= epoch; }
    // The recurring windows with [startTime, endTime] as the first one; fails as above.
    bool IsTimerTwoActive(int32_t epoch, int32_t startTime, int32_t endTime) const;

    // Refuses a Timer2 without a positive cycle.
    void HandleAfterJSONDecode();
    void afterDecode() { HandleAfterJSONDecode(); }

    static void describe(platform::codec::json::Schema<TimerData>& s);

private:
    // Duration + Interval; fails when it is not positive.
    int64_t Cycle() const;
};

}  // namespace kvo::zeph
