#pragma once
// The seasonal weapon-skin unlock drops.
#include <memory>
#include <vector>

namespace kvo::zeph {

class CollectableDefinition;

class PopulateCollectableData {
public:
    // Appends the three drops.
    static void Populate(std::vector<std::shared_ptr<CollectableDefinition>>& target);

    PopulateCollectableData() = delete;
};

}  // namespace kvo::zeph
