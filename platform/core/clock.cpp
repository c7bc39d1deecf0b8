#include "platform/core/clock.hpp"

#include <chrono>
#include <stdexcept>

namespace platform {

namespace {
int64_t systemUtcTicks() {
    using namespace std::chrono;
    auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return base::DateTime::UnixEpochTicks + ns / 100;
}
}  // namespace

void Clock::advance(int64_t unscaledNs) {
    if (!frozen_) sinceBaseNs_ += unscaledNs;
}

base::DateTime Clock::utcNow() const {
    if (realTime_) return base::DateTime(systemUtcTicks() + realOffsetTicks_, base::DateTimeKind::Utc);
    return base::DateTime(baseTicks_ + sinceBaseNs_ / 100, base::DateTimeKind::Utc);
}

base::DateTime Clock::localNow() const {
    return toLocal(utcNow());
}

base::DateTime Clock::toLocal(base::DateTime utc) const {
    if (utc.kind() == base::DateTimeKind::Local) return utc;
    return base::DateTime(utc.ticks() + localOffset_.ticks(), base::DateTimeKind::Local);
}

base::DateTime Clock::toUtc(base::DateTime local) const {
    if (local.kind() == base::DateTimeKind::Utc) return local;
    return base::DateTime(local.ticks() - localOffset_.ticks(), base::DateTimeKind::Utc);
}

void ClockControl::setUtc(base::DateTime utc) {
    if (clock_.realTime_) {
        clock_.realOffsetTicks_ = utc.ticks() - systemUtcTicks();
        return;
    }
    clock_.baseTicks_ = utc.ticks();
    clock_.sinceBaseNs_ = 0;
}

void ClockControl::advanceUtc(base::TimeSpan span) {
    // The clock must stay a valid date; nothing moves when it would not.
    int64_t now = clock_.utcNow().ticks();
    int64_t moved = 0;
    if (__builtin_add_overflow(now, span.ticks(), &moved) || moved < base::DateTime::MinTicks ||
        moved > base::DateTime::MaxTicks)
        throw std::out_of_range("[Platform Core] - The UTC clock cannot move outside the calendar");
    if (clock_.realTime_) {
        clock_.realOffsetTicks_ += span.ticks();
        return;
    }
    clock_.baseTicks_ += span.ticks();
}

void ClockControl::freezeUtc(bool frozen) {
    clock_.frozen_ = frozen;
}

void ClockControl::setLocalOffset(base::TimeSpan offset) {
    clock_.localOffset_ = offset;
}

}  // namespace platform
