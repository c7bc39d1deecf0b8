#pragma once
// A weighted roll: the outcomes in order and the skew per luck bonus.
#include <memory>
#include <optional>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/definitions/spawn_weight_pair_definition.hpp"

namespace kvo::zeph {

class SpawnWeightDefinition : public velmo::VAbstractDataVO {
public:
    // Absent until the content sets it.
    std::optional<std::vector<std::shared_ptr<SpawnWeightPairDefinition>>> Weights;
    float LuckMultiplier = 0.0f;

    static void describe(platform::codec::json::Schema<SpawnWeightDefinition>& s);
};

}  // namespace kvo::zeph
