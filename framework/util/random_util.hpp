#pragma once
// Random signs and coin flips: one integer draw of 0 or 1 from the engine's generator each.
#include <cstdint>

namespace velmo::util {

class RandomUtil {
public:
    RandomUtil() = delete;

    // −1.0 or +1.0.
    static float RandomSignFloat();
    // −1 or +1.
    static int32_t RandomSignInt();
    // True when the draw is 1.
    static bool RandomTrueOrFalse();
};

}  // namespace velmo::util
