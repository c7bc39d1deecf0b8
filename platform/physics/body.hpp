#pragma once
// A kinematic body marker. Volumes on the object or below it report it as their attached body.
#include "platform/core/component.hpp"

namespace platform::physics {

class Body final : public Component {
public:
    // Bodies are moved by their transform only.
    bool isKinematic() const { return true; }
};

}  // namespace platform::physics
