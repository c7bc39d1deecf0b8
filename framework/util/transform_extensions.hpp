#pragma once
// Transform chores: reset to the identity placement and world bounds of a local box.
#include "platform/core/transform.hpp"
#include "platform/math/bounds.hpp"

namespace velmo::util {

class TransformExtensions {
public:
    TransformExtensions() = delete;

    // Local position zero, local rotation identity, local scale one.
    static void Reset(platform::Transform& transform);
    // The world axis-aligned box that encloses the local box.
    static platform::Bounds TransformBounds(const platform::Transform& transform,
                                            const platform::Bounds& localBounds);
};

}  // namespace velmo::util
