#pragma once
// The built-in timers: none.
#include <memory>
#include <string>

#include "app/app_data.hpp"

namespace kvo::zeph {

class PopulateTimerData {
public:
    // Inserts nothing; timers that read the clock have no place in the built-in content.
    static void Populate(AppData::Map<std::shared_ptr<TimerData>>& target);

    PopulateTimerData() = delete;
};

}  // namespace kvo::zeph
