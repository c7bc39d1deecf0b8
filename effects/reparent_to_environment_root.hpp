#pragma once
// Moves its object under the run's environment root, keeping where it is in the world.
#include "platform/core/component.hpp"
#include "platform/math/vector.hpp"

namespace kvo::zeph {

class ReparentToEnvironmentRoot : public platform::Component {
public:
    bool reparentOnEnable = false;
    bool resetPosition = false;
    platform::Vec3 withLocalOffset{0.0f};

    // Nothing while the environment has no root.
    void Reparent();

protected:
    void onEnable() override;
};

}  // namespace kvo::zeph
