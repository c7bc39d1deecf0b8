#include "run/definitions/obstacle_mode_vo.hpp"

namespace kvo::zeph {

void ObstacleModeVO::describe(platform::codec::json::Schema<ObstacleModeVO>& s) {
    s.field("WaveSize", &ObstacleModeVO::WaveSize);
    s.field("WaveCount", &ObstacleModeVO::WaveCount);
    s.field("TypeOptions", &ObstacleModeVO::TypeOptions);
}

}  // namespace kvo::zeph
