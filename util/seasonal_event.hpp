#pragma once
// A dated event that comes back every year: its window opens and closes at a month, day and hour
// in UTC, and while it is open it supplies object templates and sprites under their keys and
// puts its offering ids in season. A higher priority wins when open events hold the same key.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/date_time.hpp"
#include "platform/core/resources.hpp"

namespace platform::render {
class Sprite;
}

namespace kvo::zeph {

// One template entry: the key and the object template's key (empty: none).
struct SeasonalEvent_Template {
    std::string key;
    std::string template_;
};

struct SeasonalEvent_Sprite {
    std::string key;
    std::shared_ptr<platform::render::Sprite> sprite;
};

class SeasonalEvent : public platform::Asset {
public:
    // Authored data.
    std::string _id;
    int32_t _priority = 0;
    int32_t _startMonth = 1;
    int32_t _startDay = 1;
    int32_t _startHourUTC = 0;
    int32_t _endMonth = 1;
    int32_t _endDay = 1;
    int32_t _endHourUTC = 0;
    std::vector<SeasonalEvent_Template> seasonalTemplates;
    std::vector<SeasonalEvent_Sprite> seasonalSprites;
    std::vector<std::string> seasonalOfferings;

    const std::string& ID() const { return _id; }
    int32_t Priority() const { return _priority; }

    // Built from the authored lists at the first lookup; a repeated key or id is logged and the
    // first one kept. Later changes to the authored lists are not seen.
    const std::map<std::string, std::string>& SeasonalTemplates() { return GetSeasonalTemplates(); }
    const std::map<std::string, std::shared_ptr<platform::render::Sprite>>& SeasonalSprites() {
        return GetSeasonalSprites();
    }
    const std::set<std::string>& SeasonalOfferings() { return GetSeasonalOfferings(); }
    const std::map<std::string, std::string>& GetSeasonalTemplates();
    const std::map<std::string, std::shared_ptr<platform::render::Sprite>>& GetSeasonalSprites();
    const std::set<std::string>& GetSeasonalOfferings();

    // Whether the window is open at the UTC time, with the next moment the answer changes: the
    // window's end while open, its start before it opens, and after it closed the start of the
    // window that just closed (a moment in the past). A window with a month, day or hour that
    // does not exist in the year it falls in counts as closed, with no change to come; the first
    // such answer logs the event and the field.
    bool IsActive(platform::base::DateTime currentServerTime, platform::base::DateTime& nextUpdate) const;

private:
    std::optional<std::map<std::string, std::string>> _seasonalTemplates;
    std::optional<std::map<std::string, std::shared_ptr<platform::render::Sprite>>> _seasonalSprites;
    std::optional<std::set<std::string>> _seasonalOfferings;
    mutable bool _reportedInvalidWindow = false;
};

}  // namespace kvo::zeph
