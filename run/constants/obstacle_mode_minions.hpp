#pragma once
// The minion kind each obstacle mode spawns.
#include <vector>

#include "run/constants/minion_type.hpp"
#include "run/constants/obstacle_mode_type.hpp"

namespace kvo::zeph {

class ObstacleModeMinions {
public:
    ObstacleModeMinions() = delete;

    // A new list of one kind; a value outside the enumeration throws std::invalid_argument.
    static std::vector<MinionType> ValidMinionOptionsFor(ObstacleModeType mode);
};

}  // namespace kvo::zeph
