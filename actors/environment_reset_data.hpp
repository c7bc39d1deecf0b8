#pragma once
// What a recentring moved: the world shift and the shift of every virtual Z.
#include "platform/math/vector.hpp"

namespace kvo::zeph {

struct EnvironmentResetData {
    platform::Vec3 Offset{0.0f};
    float OffsetVirtualZ = 0.0f;
};

}  // namespace kvo::zeph
