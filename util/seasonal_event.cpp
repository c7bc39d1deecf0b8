#include "util/seasonal_event.hpp"

#include <stdexcept>

#include "platform/core/log.hpp"
#include "platform/render/sprite.hpp"

namespace kvo::zeph {

namespace {

using platform::base::DateTime;
using platform::base::DateTimeKind;

DateTime At(int year, int month, int day, int hour) {
    return DateTime(year, month, day, hour, 0, 0, 0, DateTimeKind::Utc);
}

}  // namespace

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
    if (_startMonth > _endMonth) {
        // The window runs over the year end: it opened this year or closes this year.
        if (month >= _startMonth || month > _endMonth)
            endYear = year + 1;
        else
            startYear = year - 1;
    }
    DateTime start;
    DateTime end;
    try {
        start = At(startYear, _startMonth, _startDay, _startHourUTC);
        end = At(endYear, _endMonth, _endDay, _endHourUTC);
    } catch (const std::out_of_range& e) {
        platform::log::error("[Seasonal Events] Event:" + _id + " - Invalid window for " +
                             std::to_string(year) + ": " + e.what());
        nextUpdate = DateTime::maxValue();
        return false;
    }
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
