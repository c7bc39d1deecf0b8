/*
 * Lists the four artillery rows; each harder row has shorter waits and faster beams.
 */
#include "bosses/common/artillery_intensity_vo.hpp"

namespace kvo::zeph {

const std::array<ArtilleryIntensityVO::Values, 4> ArtilleryIntensityVO::VALUES = {{
    {1.5f, 2.0f, 30.0f, 1.0f},
    {1.25f, 1.75f, 37.5f, 0.75f},
    {1.0f, 1.5f, 45.0f, 0.5f},
    {0.5f, 1.25f, 52.5f, 0.33f},
}};

}  // namespace kvo::zeph
