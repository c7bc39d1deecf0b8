#pragma once
// The one generic game actor.
#include <memory>
#include <vector>

#include "run/definitions/game_actor_definition.hpp"

namespace kvo::zeph {

class PopulateGameActorData {
public:
    // Appends the built-in records, in table order, behind what the list holds.
    static void Populate(std::vector<std::shared_ptr<GameActorDefinition>>& list);

    PopulateGameActorData() = delete;
};

}  // namespace kvo::zeph
