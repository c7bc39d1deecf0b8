#pragma once
// The height of the ground under a virtual Z in a lane (a platform's top, 0 without one).
#include "run/constants/lane.hpp"

namespace kvo::zeph {

class IGroundHeightSource {
public:
    virtual ~IGroundHeightSource() = default;
    virtual float GetGroundHeightAtVirtualZ(float virtualZ, Lane lane) const = 0;
};

}  // namespace kvo::zeph
