#pragma once
// The built-in pooled visual effects.
#include <memory>
#include <vector>

#include "run/definitions/effect_definition.hpp"

namespace kvo::zeph {

class PopulateVisualEffectsData {
public:
    // Appends the rows in table order behind what the list holds.
    static void Populate(std::vector<std::shared_ptr<EffectDefinition>>& target);

    PopulateVisualEffectsData() = delete;
};

}  // namespace kvo::zeph
