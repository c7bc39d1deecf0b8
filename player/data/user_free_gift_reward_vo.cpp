/*
 * Turns a single stored number, the Unix second of the last collection, into the dates and the
 * yes-or-no answer that callers need. Both collection methods pass through SetLastCollectedUTC,
 * which alone writes the field and queues the save.
 */
#include "player/data/user_free_gift_reward_vo.hpp"

#include "platform/core/clock.hpp"
#include "player/data/detail/queue_user_save.hpp"
#include "util/date_time_util.hpp"

namespace kvo::zeph {

using platform::base::DateTime;

DateTime UserFreeGiftRewardVO::LastCollectedUTC() const {
    return DateTimeUtil::ToDateTime(m_LastCollectedUTC);
}

void UserFreeGiftRewardVO::SetLastCollectedUTC(DateTime value) {
    const int64_t seconds = DateTimeUtil::ToUnixTimestamp(value);
    // The comparison is in whole seconds, so a repeated call with the same second queues no save.
    if (seconds == m_LastCollectedUTC) return;
    m_LastCollectedUTC = seconds;
    detail::QueueUserLocalSaveAndServerSync();
}

DateTime UserFreeGiftRewardVO::FreeGiftAvailableDateUTC() const {
    // Saturating rather than plain addition keeps a stored value near the int64 limit from
    // overflowing.
    return DateTimeUtil::ToDateTime(detail::SaturatingAdd(m_LastCollectedUTC, THRESHOLD_SECONDS));
}

void UserFreeGiftRewardVO::SetFreeGiftCollected(DateTime serverTimeUTC) {
    SetLastCollectedUTC(serverTimeUTC);
}

void UserFreeGiftRewardVO::SetGiftCollected(DateTime serverTimeUTC) {
    SetLastCollectedUTC(serverTimeUTC);
}

bool UserFreeGiftRewardVO::IsRewardClaimable(DateTime serverTimeUTC) const {
    const DateTime lastCollected = LastCollectedUTC();
    if (DateTimeUtil::IsDateTimeDefaultValue(lastCollected)) return true;
    const DateTime now = platform::clock().toLocal(serverTimeUTC);
    const DateTime available = platform::clock().toLocal(FreeGiftAvailableDateUTC());
    // Strictly later: with a collection at second 1000000, the gift is still refused at 1028800
    // and granted at 1028801.
    return now > available;
}

void UserFreeGiftRewardVO::describe(platform::codec::json::Schema<UserFreeGiftRewardVO>& s) {
    s.field("m_LastCollectedUTC", &UserFreeGiftRewardVO::m_LastCollectedUTC).key("LastCollectedUTC");
}

}  // namespace kvo::zeph
