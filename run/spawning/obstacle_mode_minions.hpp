#pragma once
// The minion kind each obstacle phase sends.
#include <vector>

#include "run/constants/minion_type.hpp"
#include "run/constants/obstacle_mode_type.hpp"

namespace kvo::zeph {

class ObstacleModeMinions {
public:
    ObstacleModeMinions() = delete;

    // One kind; throws std::invalid_argument for a value outside the enumeration.
    static std::vector<MinionType> ValidMinionOptionsFor(ObstacleModeType type);
};

}  // namespace kvo::zeph
