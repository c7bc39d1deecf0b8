#pragma once
// The time range of a pickup timer and how luck shortens it.
#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class SpawnTimerDefinition : public velmo::VAbstractDataVO {
public:
    // Seconds of run time.
    float MinTime = 0.0f;
    float MaxTime = 0.0f;
    // 0 to 1.
    float LuckScale = 0.0f;

    static void describe(platform::codec::json::Schema<SpawnTimerDefinition>& s);
};

}  // namespace kvo::zeph
