#pragma once
// Where the run's boss stands in its fight; written by the boss at each change.
#include <cstdint>

namespace kvo::zeph {

enum class BossState : int32_t {
    BENCHED = 0,
    TRANSITION_INTO_PLAY = 1,
    RESSURECT_BACK_INTO_PLAY = 2,
    IN_PLAY = 3,
    TRANSITION_OUT_OF_PLAY = 4,
    PRE_DYING = 5,
    DYING = 6,
    DEAD = 7,
    VICTORYFROMKILL = 8,
    VICTORYFROMOBSTACLE = 9
};

}  // namespace kvo::zeph
