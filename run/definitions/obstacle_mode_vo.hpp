#pragma once
// One obstacle phase of a boss fight: its minion waves and the modes of which one is chosen.
#include <cstdint>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/constants/obstacle_mode_type.hpp"

namespace kvo::zeph {

class ObstacleModeVO : public velmo::VAbstractDataVO {
public:
    // Minions per wave.
    int32_t WaveSize = 0;
    int32_t WaveCount = 0;
    std::vector<ObstacleModeType> TypeOptions;

    static void describe(platform::codec::json::Schema<ObstacleModeVO>& s);
};

}  // namespace kvo::zeph
