/*
 * Writes the spawn tuning into an existing record: five timers with a range and a luck scale, then
 * three weight tables for rolls. Timer and Weights allocate a new object per call, so the energy
 * and collectable timers hold equal numbers but can be tuned apart. Each assignment replaces what
 * the field held, so calling Populate again gives the same tuning.
 */
#include "content/populate_spawn_data.hpp"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

#include "run/constants/spawn_pattern_priority.hpp"
#include "run/constants/vuzez_edir_type.hpp"
#include "run/constants/weapon_size.hpp"

namespace kvo::zeph {

namespace {

std::shared_ptr<SpawnTimerDefinition> Timer(float minTime, float maxTime, float luckScale) {
    auto timer = std::make_shared<SpawnTimerDefinition>();
    timer->MinTime = minTime;
    timer->MaxTime = maxTime;
    timer->LuckScale = luckScale;
    return timer;
}

// Weight → value pairs in roll order.
std::shared_ptr<SpawnWeightDefinition> Weights(float luckMultiplier,
                                               std::initializer_list<std::pair<int32_t, int32_t>> pairs) {
    auto weights = std::make_shared<SpawnWeightDefinition>();
    weights->LuckMultiplier = luckMultiplier;
    // Creates the empty list in its holder; the push_back through the arrow below needs it to
    // exist.
    weights->Weights.emplace();
    for (const auto& [weight, value] : pairs) {
        auto pair = std::make_shared<SpawnWeightPairDefinition>();
        pair->Weight = weight;
        pair->Value = value;
        weights->Weights->push_back(pair);
    }
    return weights;
}

// Weight pairs store a plain int32_t, so enum values are cast to their number.
template <typename E>
constexpr int32_t V(E value) {
    return static_cast<int32_t>(value);
}

}  // namespace

void PopulateSpawnData::Populate(SpawnDefinition& vo) {
    vo.WeaponTimerDefinition = Timer(4.0f, 6.0f, 0.5f);
    vo.ExtraVuzezEdirTimerDefinition = Timer(5.0f, 10.0f, 0.5f);
    vo.HealthTimerDefinition = Timer(45.0f, 60.0f, 0.5f);
    vo.EnergyTimerDefinition = Timer(20.0f, 40.0f, 0.5f);
    vo.CollectableDefinition = Timer(20.0f, 40.0f, 0.5f);
    // The weights total 11, so before luck a small weapon has 5 chances in 11, a medium one 4 and
    // a large one 2.
    vo.WeaponSizeWeightDefinition =
        Weights(1.0f, {{5, V(WeaponSize::SMALL)}, {4, V(WeaponSize::MEDIUM)}, {2, V(WeaponSize::LARGE)}});
    vo.VuzezEdirWeightDefinition =
        Weights(1.0f, {{5, V(VuzezEdirType::X2)}, {2, V(VuzezEdirType::X4)}, {1, V(VuzezEdirType::X6)}});
    // The priority roll's luck multiplier stays 0.
    vo.PatternPriorityWeightDefinition = Weights(0.0f, {{80, V(SpawnPatternPriority::COMMON)},
                                                        {19, V(SpawnPatternPriority::UNCOMMON)},
                                                        {1, V(SpawnPatternPriority::RARE)}});
    vo.TraitWeaponTimerBonus = 0.5f;
}

}  // namespace kvo::zeph
