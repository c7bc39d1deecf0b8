#pragma once
// The six abilities, one per ability type.
#include <memory>
#include <vector>

namespace kvo::zeph {

class AbilityDefinition;

class PopulateAbilitiesData {
public:
    // Appends them in ability type order, so an ability's index is its type value.
    static void Populate(std::vector<std::shared_ptr<AbilityDefinition>>& target);

    PopulateAbilitiesData() = delete;
};

}  // namespace kvo::zeph
