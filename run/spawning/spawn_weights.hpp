#pragma once
// A weighted roll over the values of a weight definition, skewed toward the later values by luck.
#include <cstdint>
#include <utility>
#include <vector>

namespace kvo::zeph {

class SpawnWeightDefinition;

class SpawnWeights {
public:
    // Cumulative fractions of the definition's pairs in order; a null definition or one without
    // weights gives an empty table. The exponent is the definition's LuckMultiplier × luckBonus.
    SpawnWeights(const SpawnWeightDefinition* definition, float luckBonus);

    // v uniform in [0, 1] raised to 2^(−exponent); the value of the first pair whose fraction is
    // at least v. Throws std::runtime_error when no pair qualifies (an empty table).
    int32_t GenerateValue() const;

    template <typename E>
    E Generate() const {
        return static_cast<E>(GenerateValue());
    }

    const std::vector<std::pair<float, int32_t>>& Weights() const { return m_Weights; }
    float Exponent() const { return m_Exponent; }

private:
    std::vector<std::pair<float, int32_t>> m_Weights;
    float m_Exponent = 0.0f;
};

}  // namespace kvo::zeph
