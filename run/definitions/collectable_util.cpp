#include "run/definitions/collectable_util.hpp"

#include <cmath>
#include <string>

#include "platform/core/random.hpp"
#include "run/definitions/detail/application_content.hpp"
#include "run/definitions/detail/lookup.hpp"

namespace kvo::zeph {
namespace {

constexpr const char* kCaller = "CollectableUtil";

}  // namespace

std::vector<CollectableLootEntry> CollectableUtil::GetCollectableLootTable() {
    DefinitionContext& app = detail::RequireContext(kCaller);
    GameDefinition& content = detail::RequireGameDefinition(kCaller);

    std::vector<std::shared_ptr<CollectableDefinition>> working;
    float sum = 0.0f;
    for (const auto& collectable : content.CollectableDefinitions) {
        if (!collectable) detail::FailContent("[CollectableDefinition] - CollectableDefinitions: null entry");
        if (!collectable->SeasonalEvent.empty() && !app.IsSeasonalOfferingActive(collectable->SeasonalEvent))
            continue;
        if (collectable->CollectableType == CollectableType::WEAPON_UNLOCK &&
            app.IsWeaponSkinOwned(collectable->OwnedID)) {
            continue;
        }
        // A negative or non-finite chance could keep the drawing below never reaching 1.
        if (!std::isfinite(collectable->DropChance) || collectable->DropChance < 0.0f) {
            detail::FailContent("[CollectableDefinition " + collectable->ID + "] - DropChance: " +
                                std::to_string(collectable->DropChance) + " is not a chance from 0 to 1");
        }
        working.push_back(collectable);
        sum += collectable->DropChance;
    }

    std::vector<CollectableLootEntry> table;
    float running = 0.0f;
    if (sum <= 1.0f) {
        for (const auto& collectable : working) {
            running += collectable->DropChance;
            table.emplace_back(running, collectable);
        }
        return table;
    }
    while (running < 1.0f) {
        const int index = platform::random().range(0, int(working.size()));
        std::shared_ptr<CollectableDefinition> drawn = working[size_t(index)];
        working.push_back(drawn);
        running += drawn->DropChance;
        table.emplace_back(running, std::move(drawn));
    }
    return table;
}

void CollectableUtil::RegenerateCollectableLootTable() {
    auto table = GetCollectableLootTable();
    detail::RequireContext(kCaller).CollectableLootTable = std::move(table);
}

std::shared_ptr<CollectableDefinition> CollectableUtil::RollCollectableDrop() {
    DefinitionContext& app = detail::RequireContext(kCaller);
    if (!app.CollectableLootTable) RegenerateCollectableLootTable();
    const float v = platform::random().range(0.0f, 1.0f);
    for (const auto& [chance, collectable] : *app.CollectableLootTable) {
        if (chance > v) return collectable;
    }
    return nullptr;
}

}  // namespace kvo::zeph
