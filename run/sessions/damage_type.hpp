#pragma once
// The statistic a hit on the character is counted under.
#include <cstdint>

namespace kvo::zeph {

enum class DamageType : int32_t {
    NONE = 0,
    BOSS = 1,
    BOSS_PROJECTILE = 2,
    WALKER = 3,
    JUMPER = 4,
    FLYER = 5,
    DANGER = 6,
    OBSTACLE = 7
};

}  // namespace kvo::zeph
