#pragma once
// The collectable loot table of a run and the roll of a collectable drop.
#include <memory>
#include <vector>

#include "run/definitions/collectable_definition.hpp"
#include "run/definitions/definition_context.hpp"

namespace kvo::zeph {

class CollectableUtil {
public:
    CollectableUtil() = delete;

    // The collectables still to be had (seasonal ones while their event is active, weapon
    // unlocks the player does not own) with cumulative chances. Up to a total chance of 1 the
    // entries follow the content's order and a roll above the total gives no drop. Above 1,
    // entries are drawn at random, each draw also making the drawn one likelier, until the
    // running chance reaches 1, so every roll gives a drop. A chance below 0 or not finite fails
    // as a content error.
    static std::vector<CollectableLootEntry> GetCollectableLootTable();
    // Stores a new table in the application.
    static void RegenerateCollectableLootTable();
    // Builds the table when the application has none, draws v in [0, 1] and returns the first
    // entry whose cumulative chance is above v; null when there is none (no drop).
    static std::shared_ptr<CollectableDefinition> RollCollectableDrop();
};

}  // namespace kvo::zeph
