#pragma once
// Test access to the trigger pass: the contact log, the number of current pairs and a volume's coarse box.
#include <vector>

#include "platform/physics/physics_system.hpp"

namespace platform::physics {

class PhysicsControl {
public:
    static const std::vector<ContactRecord>& log();
    static void clearLog();
    static size_t pairCount();
    // The box the pass would sweep for the volume before its shape is computed; false when it computes
    // the shape instead.
    static bool coarseBounds(const Collider& c, Bounds& out);
};

}  // namespace platform::physics
