#include "app/debug/time_span_extensions.hpp"

#include "platform/base/format.hpp"

namespace kvo::zeph {

std::string TimeSpanExtensions::GetFormattedString(const platform::base::TimeSpan& span) {
    if (span.days() > 0) return platform::base::format("{0:D1}d:{1:D1}h", span.days(), span.hours());
    if (span.hours() > 0) return platform::base::format("{0:D1}h:{1:D1}m", span.hours(), span.minutes());
    return platform::base::format("{0:D1}m:{1:D1}s", span.minutes(), span.seconds());
}

}  // namespace kvo::zeph
