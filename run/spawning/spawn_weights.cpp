/*
 * Turns weights into running fractions of their total and rolls against them: the constructor
 * builds the ascending table, and GenerateValue returns the first entry that reaches the roll.
 */
#include "run/spawning/spawn_weights.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/random.hpp"
#include "run/definitions/spawn_weight_definition.hpp"

namespace kvo::zeph {

SpawnWeights::SpawnWeights(const SpawnWeightDefinition* definition, float luckBonus) {
    if (!definition) return;
    m_Exponent = definition->LuckMultiplier * luckBonus;
    if (!definition->Weights) return;
    float total = 0.0f;
    for (const auto& pair : *definition->Weights)
        if (pair) total += float(pair->Weight);
    float running = 0.0f;
    for (const auto& pair : *definition->Weights) {
        if (!pair) continue;
        running += float(pair->Weight);
        m_Weights.emplace_back(std::clamp(running / total, 0.0f, 1.0f), pair->Value);
    }
}

int32_t SpawnWeights::GenerateValue() const {
    float v = platform::random().value();
    // With weights 1 and 3 the fractions are 0.25 and 1. A roll of 0.2 picks the first value; at
    // exponent 1 it becomes 0.2^0.5, about 0.45, and picks the second.
    if (m_Exponent != 0.0f) v = std::pow(v, std::exp2(-m_Exponent));
    for (const auto& [fraction, value] : m_Weights)
        if (fraction >= v) return value;
    throw std::runtime_error("Failed to select weighted value! Were the weights generated correctly?");
}

}  // namespace kvo::zeph
