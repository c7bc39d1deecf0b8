#include "run/definitions/spawn_pattern_definition.hpp"

#include <algorithm>
#include <string>

#include "run/definitions/detail/lookup.hpp"

namespace kvo::zeph {

bool SpawnPatternDefinition::IsSingleLane() const {
    return std::all_of(Items.begin(), Items.end(),
                       [](const auto& item) { return item && item->GridPos.x == 0.0f; });
}

float SpawnPatternDefinition::GridDepth() const {
    if (Items.empty() || !Items.back()) return 0.0f;
    return Items.back()->GridPos.z;
}

void SpawnPatternDefinition::HandleAfterJSONDecode() {
    for (size_t i = 0; i < Items.size(); ++i) {
        if (!Items[i])
            detail::FailContent("[SpawnPatternDefinition] - Items[" + std::to_string(i) + "]: null record");
    }
    std::stable_sort(Items.begin(), Items.end(),
                     [](const auto& a, const auto& b) { return a->GridPos.z < b->GridPos.z; });
}

void SpawnPatternDefinition::describe(platform::codec::json::Schema<SpawnPatternDefinition>& s) {
    s.field("Items", &SpawnPatternDefinition::Items);
    s.field("Priority", &SpawnPatternDefinition::Priority);
}

}  // namespace kvo::zeph
