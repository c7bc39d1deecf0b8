#pragma once
// The short countdown text of the store timers.
#include <string>

#include "platform/base/date_time.hpp"

namespace kvo::zeph {

class TimeSpanExtensions {
public:
    // "2d:5h" with days, else "3h:7m" with hours, else "0m:9s"; parts without leading zeros.
    static std::string GetFormattedString(const platform::base::TimeSpan& span);
};

}  // namespace kvo::zeph
