#pragma once
// What a minion is doing, as the director's minion-minion rule reads it.
#include <cstdint>

namespace kvo::zeph {

enum class MinionMoveState : int32_t { NORMAL = 0, ATTACKING = 1, BEING_HIT = 2, DEATH = 3 };

}  // namespace kvo::zeph
