#include "framework/util/random_util.hpp"

#include "platform/core/random.hpp"

namespace velmo::util {

namespace {
int32_t drawBit() {
    return platform::random().range(0, 2);
}
}  // namespace

float RandomUtil::RandomSignFloat() {
    return static_cast<float>(drawBit() * 2 - 1);
}

int32_t RandomUtil::RandomSignInt() {
    return drawBit() * 2 - 1;
}

bool RandomUtil::RandomTrueOrFalse() {
    return drawBit() == 1;
}

}  // namespace velmo::util
