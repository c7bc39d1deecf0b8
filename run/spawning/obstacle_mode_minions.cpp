#include "run/spawning/obstacle_mode_minions.hpp"

#include <stdexcept>

#include "run/constants/enum_member_name.hpp"

namespace kvo::zeph {

std::vector<MinionType> ObstacleModeMinions::ValidMinionOptionsFor(ObstacleModeType type) {
    switch (type) {
        case ObstacleModeType::WALKERS:
        case ObstacleModeType::NIGHTMARE_WALKERS:
            return {MinionType::WALKER};
        case ObstacleModeType::JUMPERS:
        case ObstacleModeType::NIGHTMARE_JUMPERS:
            return {MinionType::JUMPER};
        case ObstacleModeType::FLYERS_SIMPLE:
        case ObstacleModeType::FLYERS:
        case ObstacleModeType::THE_FLOOR_IS_LAVA:
        case ObstacleModeType::NIGHTMARE_FLYERS:
        case ObstacleModeType::NIGHTMARE_THE_FLOOR_IS_LAVA:
            return {MinionType::FLYER};
    }
    throw std::invalid_argument("Failed to determine minion types to spawn in obstacle mode " +
                                EnumMemberName(type));
}

}  // namespace kvo::zeph
