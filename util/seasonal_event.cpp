/*
 * Turns authored lists and date fields into answers about a yearly event. The three getters each
 * build a keyed collection from an authored list at the first call and hand out that same
 * collection afterwards. IsActive chooses the years in which the window opens and closes, has
 * InvalidField check both ends, then compares the given time with the two moments. It touches none
 * of the cached collections, and its one side effect is the flag that limits the error log to a
 * single entry.
 */
#include "util/seasonal_event.hpp"

#include <stdexcept>

#include "platform/core/log.hpp"
#include "platform/render/sprite.hpp"

namespace kvo::zeph {

namespace {

using platform::base::DateTime;
using platform::base::DateTimeKind;

// Minutes and below are zero, so a window opens and closes on the full hour.
DateTime At(int year, int month, int day, int hour) {
    return DateTime(year, month, day, hour, 0, 0, 0, DateTimeKind::Utc);
}

// The name of the first field that does not form a moment in that year, or null.
const char* InvalidField(int year, int32_t month, int32_t day, int32_t hour, bool start) {
    // The month is tested first because daysInMonth needs a real one.
    if (month < 1 || month > 12) return start ? "_startMonth" : "_endMonth";
    // The result depends on the year: day 29 of month 2 passes in 2024 but yields the day field in
    // 2025. A year outside 1 to 9999, reachable when IsActive steps one year from either limit, is
    // also reported as the day field.
    if (year < 1 || year > 9999 || day < 1 || day > DateTime::daysInMonth(year, month))
        return start ? "_startDay" : "_endDay";
    if (hour < 0 || hour > 23) return start ? "_startHourUTC" : "_endHourUTC";
    return nullptr;
}

}  // namespace

// An empty list still fills the optional, so it is not walked again. The reference points into
// this event and must not outlive it.
const std::map<std::string, std::string>& SeasonalEvent::GetSeasonalTemplates() {
    if (_seasonalTemplates) return *_seasonalTemplates;
    auto& templates = _seasonalTemplates.emplace();
    for (const SeasonalEvent_Template& entry : seasonalTemplates) {
        if (!templates.emplace(entry.key, entry.template_).second)
            platform::log::error("[Seasonal Events] Event:" + _id +
                                 " - Seasonal Templates has more than one entry for " + entry.key +
                                 ", only the first will be used");
    }
    return templates;
}

// An entry with a null sprite still takes its key, so a later entry with a real sprite under that
// key is dropped.
const std::map<std::string, std::shared_ptr<platform::render::Sprite>>& SeasonalEvent::GetSeasonalSprites() {
    if (_seasonalSprites) return *_seasonalSprites;
    auto& sprites = _seasonalSprites.emplace();
    for (const SeasonalEvent_Sprite& entry : seasonalSprites) {
        if (!sprites.emplace(entry.key, entry.sprite).second)
            platform::log::error("[Seasonal Events] Event:" + _id +
                                 " - Seasonal Sprites has more than one entry for " + entry.key +
                                 ", only the first will be used");
    }
    return sprites;
}

const std::set<std::string>& SeasonalEvent::GetSeasonalOfferings() {
    if (_seasonalOfferings) return *_seasonalOfferings;
    auto& offerings = _seasonalOfferings.emplace();
    for (const std::string& offering : seasonalOfferings) {
        if (!offerings.insert(offering).second)
            platform::log::error("[Seasonal Events] Event:" + _id +
                                 " - Seasonal Offerings has more than one entry for " + offering +
                                 ", double check to make sure something didn't get missed.");
    }
    return offerings;
}

bool SeasonalEvent::IsActive(DateTime currentServerTime, DateTime& nextUpdate) const {
    const int year = currentServerTime.year();
    const int month = currentServerTime.month();
    int startYear = year;
    int endYear = year;
    // With months 11 to 2, December 2024 gives a window from 2024 to 2025, January 2025 gives the
    // same one by stepping the start back, and June 2025 gives the one from 2025 to 2026, not yet
    // open.
    if (_startMonth > _endMonth) {
        // The window runs over the year end: it opened this year or closes this year.
        if (month >= _startMonth || month > _endMonth)
            endYear = year + 1;
        else
            startYear = year - 1;
    }
    int badYear = startYear;
    const char* badField = InvalidField(startYear, _startMonth, _startDay, _startHourUTC, true);
    if (!badField) {
        badYear = endYear;
        badField = InvalidField(endYear, _endMonth, _endDay, _endHourUTC, false);
    }
    if (badField) {
        // The flag is mutable so that this const method can set it; later calls return the same
        // closed answer silently.
        if (!_reportedInvalidWindow) {
            _reportedInvalidWindow = true;
            platform::log::error("[Seasonal Events] Event:" + _id + " - " + badField +
                                 " names no moment in " + std::to_string(badYear) +
                                 "; the event stays closed");
        }
        nextUpdate = DateTime::maxValue();
        return false;
    }
    const DateTime start = At(startYear, _startMonth, _startDay, _startHourUTC);
    const DateTime end = At(endYear, _endMonth, _endDay, _endHourUTC);
    // The start belongs to the window and the end does not: a time equal to start is open, a time
    // equal to end is closed.
    if (currentServerTime < start) {
        nextUpdate = start;
        return false;
    }
    if (currentServerTime < end) {
        nextUpdate = end;
        return true;
    }
    nextUpdate = start;
    return false;
}

}  // namespace kvo::zeph
