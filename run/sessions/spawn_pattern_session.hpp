#pragma once
// One active spawn pattern of the pattern spawner: where it starts and how long it runs.
#include <memory>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/definitions/spawn_pattern_definition.hpp"

namespace kvo::zeph {

class SpawnPatternSession : public velmo::VAbstractDataVO {
public:
    float StartVirtualZ = 0.0f;
    float VirtualLength = 0.0f;
    std::shared_ptr<SpawnPatternDefinition> Definition;

    float EndVirtualZ() const { return StartVirtualZ + VirtualLength; }
};

}  // namespace kvo::zeph
