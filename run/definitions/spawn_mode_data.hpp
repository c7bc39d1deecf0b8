#pragma once
// The patterns of one spawn mode and how they are laid out.
#include <memory>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/definitions/spawn_pattern_definition.hpp"

namespace kvo::zeph {

class SpawnModeData : public velmo::VAbstractDataVO {
public:
    std::vector<std::shared_ptr<SpawnPatternDefinition>> Patterns;
    // Empty grid rows between two patterns.
    float GridSpacesBetweenPatterns = 0.0f;
    // A pattern may be placed mirrored left to right.
    bool AllowMirroring = true;

    static void describe(platform::codec::json::Schema<SpawnModeData>& s);
};

}  // namespace kvo::zeph
