#pragma once
// Calendar clocks: virtual UTC that follows the frames, or the system clock in real-time pacing.
#include <cstdint>

#include "platform/base/date_time.hpp"

namespace platform {

class Clock {
public:
    base::DateTime utcNow() const;
    base::DateTime localNow() const;
    base::TimeSpan localOffset() const { return localOffset_; }
    base::DateTime toLocal(base::DateTime utc) const;
    base::DateTime toUtc(base::DateTime local) const;

private:
    friend class Engine;
    friend class ClockControl;
    bool realTime_ = false;
    bool frozen_ = false;
    int64_t baseTicks_ = 0;      // UTC at the last base change
    int64_t sinceBaseNs_ = 0;    // unscaled time since then (virtual pacing)
    int64_t realOffsetTicks_ = 0;  // adjustment applied to the system clock (real-time pacing)
    base::TimeSpan localOffset_;

    void advance(int64_t unscaledNs);
};

// Tests and the input script only.
class ClockControl {
public:
    explicit ClockControl(Clock& clock) : clock_(clock) {}
    void setUtc(base::DateTime utc);
    void advanceUtc(base::TimeSpan span);
    void freezeUtc(bool frozen);
    void setLocalOffset(base::TimeSpan offset);
    void setFrameDelta(double dt);

private:
    Clock& clock_;
};

Clock& clock();

}  // namespace platform
