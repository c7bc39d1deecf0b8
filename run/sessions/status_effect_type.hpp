#pragma once
// The ability effect shown on the character.
#include <cstdint>

namespace kvo::zeph {

enum class StatusEffectType : int32_t { NONE = 0, SHIELD = 1, MAGNET = 2, FORTUNE = 3, DAZE = 4, HEAL = 5 };

}  // namespace kvo::zeph
