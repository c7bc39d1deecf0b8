/*
 * Leaves the caller's map exactly as it came in.
 */
#include "content/populate_timer_data.hpp"

namespace kvo::zeph {

void PopulateTimerData::Populate(AppData::Map<std::shared_ptr<TimerData>>& target) {
    (void)target;
}

}  // namespace kvo::zeph
