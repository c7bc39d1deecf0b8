#pragma once
// Test access to the trigger pass: the contact log and the number of current pairs.
#include <vector>

#include "platform/physics/physics_system.hpp"

namespace platform::physics {

class PhysicsControl {
public:
    static const std::vector<ContactRecord>& log();
    static void clearLog();
    static size_t pairCount();
};

}  // namespace platform::physics
